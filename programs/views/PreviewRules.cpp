/*
 * The base reading passes straight to the free functions of PreviewWords, and CurrentPreviewRules
 * returns one shared instance, built at its first call.
 */
#include "PreviewRules.h"

#include "PreviewWords.h"

double PreviewRules::ReadNumber(const std::string& line, size_t letter) const { return ReadPreviewNumber(line, letter); }

void PreviewRules::ScanOutsideComments(const std::string& line, const Visit& visit) const {
    ::ScanOutsideComments(line, visit);
}

const PreviewRules& CurrentPreviewRules() {
    static const PreviewRules rules;
    return rules;
}
