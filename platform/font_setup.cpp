#include "fonts.h"

void InstallFontSubstitutions()
{
    // IPAPGothic is metric-compatible with the Windows face.
    QFont::insertSubstitution(kMsPGothicFace, QStringLiteral("IPAPGothic"));
}
