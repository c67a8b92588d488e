/*
 * Builds the about dialog: icon and version text at the top, an OK button at the lower right, in a
 * window that cannot be resized.
 */
#include "about_dlg.h"

#include "app_icon.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ヴァントレル について"));
    // Removes the title bar's "?" button, as the dialog has no help to show.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("aboutIcon"));
    icon->setPixmap(VantrelIcon().pixmap(32, 32));
    auto* text = new QLabel(QStringLiteral("ヴァントレル Ver 1.0"), this);
    text->setObjectName(QStringLiteral("aboutText"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(text, 1, Qt::AlignTop);
    // The stretch before the button takes up the spare width and so pushes it to the right.
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 12, 12);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addLayout(bottom);
    // The size is at least 255x93 and grows in either direction if the contents need it: a hint of
    // 240x110 gives 255x110.
    setFixedSize(sizeHint().expandedTo(QSize(255, 93)));
}
