/*
 * Registers the DejaVu face files with Qt's font database and builds the console's fonts by exact
 * family name. Only UseConsoleFaces changes anything: it adds each file, reports each missing one,
 * then sets the application font; the others just build or inspect QFont values.
 */
#include "ConsoleFonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include <cstdio>

namespace console_fonts {

namespace {

// Where fonts-dejavu-core puts the four faces the console uses.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kFaceFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf",
                                      "DejaVuSansMono-Bold.ttf"};

QFont Face(const char* family, QFont::StyleHint hint, int points, bool bold) {
    QFont font(QString::fromLatin1(family), points, bold ? QFont::Bold : QFont::Normal);
    // The normal width, also where the family has condensed faces installed.
    font.setStretch(QFont::Unstretched);
    // The hint steers Qt's fallback to a sans-serif or typewriter face when the named family is
    // not found.
    font.setStyleHint(hint);
    return font;
}

}  // namespace

bool UseConsoleFaces() {
    bool allLoaded = true;
    for (const char* file : kFaceFiles) {
        const QString path = QString::fromLatin1(kFontFolder) + QString::fromLatin1(file);
        // A negative id means the file was not loaded; the loop goes on so every missing file is
        // reported.
        if (QFontDatabase::addApplicationFont(path) < 0) {
            std::fprintf(stderr, "font %s not found (Debian package fonts-dejavu-core): the windows may not fit\n",
                         path.toLocal8Bit().constData());
            allLoaded = false;
        }
    }
    QApplication::setFont(TextFont());
    return allLoaded;
}

QFont TextFont(int points, bool bold) { return Face(kTextFamily, QFont::SansSerif, points, bold); }

QFont FixedFont(int points, bool bold) { return Face(kFixedFamily, QFont::TypeWriter, points, bold); }

QString ResolvedFamily(const QFont& font) { return QFontInfo(font).family(); }

}  // namespace console_fonts
