#pragma once
// The console's two faces, chosen rather than found: DejaVu Sans for text and
// DejaVu Sans Mono where digits must line up. They are loaded from the files
// of Debian's fonts-dejavu-core (tools/setup.sh installs it) and asked for by
// their exact family names, so the windows look and measure the same
// whatever other fonts a machine has and whatever its fontconfig prefers for
// "sans-serif" or "monospace". Sizes are in points.
#include <QFont>
#include <QString>

namespace console_fonts {

inline constexpr char kTextFamily[] = "DejaVu Sans";
inline constexpr char kFixedFamily[] = "DejaVu Sans Mono";
// The size of every text that asks for none.
constexpr int kTextPoints = 9;

// Registers the faces' files with the application and makes the text face
// its font. Once, after the application exists and before any window; false
// (said once on standard error) when a file is missing, and the faces are
// then asked for by name alone.
bool UseConsoleFaces();

QFont TextFont(int points = kTextPoints, bool bold = false);
QFont FixedFont(int points = kTextPoints, bool bold = false);

// The face a font resolves to on this machine.
QString ResolvedFamily(const QFont& font);

}  // namespace console_fonts
