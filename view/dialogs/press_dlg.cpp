#include "press_dlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

CPressDlg::CPressDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("気圧の表示"));

    auto* box = new QGroupBox(QStringLiteral("表示方法"), this);
    auto* choices = new QVBoxLayout(box);
    choices->setContentsMargins(24, 12, 24, 12);
    m_group = new QButtonGroup(this);
    const QString texts[] = {
        QStringLiteral("測定した気圧"),
        QStringLiteral("海面気圧に変換した気圧"),
        QStringLiteral("測定した気圧と海面気圧に変換した気圧の両方"),
    };
    for (int mode = 0; mode < 3; ++mode) {
        auto* radio = new QRadioButton(texts[mode], box);
        // Not a tab stop: Tab goes between OK and キャンセル, the arrow keys within the group.
        radio->setFocusPolicy(Qt::ClickFocus);
        m_group->addButton(radio, mode);
        choices->addWidget(radio);
    }

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connect(m_ok, &QPushButton::clicked, this, &CPressDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CPressDlg::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 24, 12, 10);
    layout->addWidget(box);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QRadioButton* CPressDlg::radioButton(int mode) const
{
    return qobject_cast<QRadioButton*>(m_group->button(mode));
}

void CPressDlg::showEvent(QShowEvent* event)
{
    // A window-system show (restoring a minimised dialog) keeps the user's choice.
    if (!event->spontaneous())
        OnInitDialog();
    QDialog::showEvent(event);
}

void CPressDlg::OnInitDialog()
{
    // An exclusive group never lets its last checked button go: lift that while clearing.
    m_group->setExclusive(false);
    for (QAbstractButton* button : m_group->buttons())
        button->setChecked(false);
    m_group->setExclusive(true);
    if (QAbstractButton* button = m_group->button(m_mode))
        button->setChecked(true);
    // The first tab stop: Space then confirms rather than picking the first mode.
    m_ok->setFocus();
}

void CPressDlg::accept()
{
    const int checked = m_group->checkedId();
    if (checked >= 0)
        m_mode = checked;
    QDialog::accept();
}
