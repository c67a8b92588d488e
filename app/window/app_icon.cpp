#include "app_icon.h"

// The images live in a static library: name their resource so the linker keeps it.
static void InitVantrelResources()
{
    Q_INIT_RESOURCE(vantrel);
}

QIcon VantrelIcon()
{
    static const bool initialised = (InitVantrelResources(), true);
    (void)initialised;
    QIcon icon;
    for (int size : {16, 32, 48, 128, 256})
        icon.addFile(QStringLiteral(":/vantrel/vantrel-%1.png").arg(size), QSize(size, size));
    return icon;
}
