/*
 * Edits the list of overlaid station folders through a table that serves as the working copy.
 * Showing the dialog fills the rows from the members, the two edits write into the selected row's
 * cells, and OK checks the rows and copies them back, so cancelling leaves the members as they
 * were. Row 0 is the main folder, and the row operations keep it there. A change of the current
 * cell runs ShowCurrentRow, which reloads the edits and enables the buttons that suit the row;
 * code that changes rows without moving the current cell has to call it directly.
 */
#include "stations_dlg.h"

#include "desktop_system.h"
#include "graph_settings.h"
#include "integer_entry.h"
#include "station_setting.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The folder a row stands for, as chosen (the cell shows it with the system's separators).
constexpr int kFolderRole = Qt::UserRole;

QString ChooseFolder(QWidget* parent, const QString& title, const QString& current)
{
    return QFileDialog::getExistingDirectory(parent, title, current, QFileDialog::ShowDirsOnly);
}

// Leaves out the editable flag: text is changed through the edits under the table, which SetCell
// copies into the cell.
QTableWidgetItem* Cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// No altitude becomes an empty text, which accept() turns back into none. An altitude of 0 gives
// "0" and so stays distinct from a missing one.
QString AltitudeText(std::optional<int> altitude)
{
    return altitude ? QString::number(*altitude) : QString();
}

} // namespace

CStationsDlg::CStationsDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("重ねて表示するフォルダ"));

    m_table = new QTableWidget(0, 3, this);
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("名前"), QStringLiteral("フォルダ"), QStringLiteral("標高 (m)")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(kFolderColumn, QHeaderView::Stretch);
    m_table->setMinimumWidth(560);
    // Connected before the edits and buttons exist. That works because the table has no rows yet,
    // so its current cell cannot change until Fill runs.
    connect(m_table, &QTableWidget::currentCellChanged, this, [this] { ShowCurrentRow(); });

    m_add = new QPushButton(QStringLiteral("追加..."), this);
    m_remove = new QPushButton(QStringLiteral("削除"), this);
    m_up = new QPushButton(QStringLiteral("上へ"), this);
    m_down = new QPushButton(QStringLiteral("下へ"), this);
    connect(m_add, &QPushButton::clicked, this, &CStationsDlg::OnAdd);
    connect(m_remove, &QPushButton::clicked, this, &CStationsDlg::OnRemove);
    connect(m_up, &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { OnMove(+1); });
    auto* rowButtons = new QVBoxLayout;
    for (QPushButton* button : {m_add, m_remove, m_up, m_down}) {
        // Push buttons in a QDialog are auto-default, so without this a focused row button would
        // take the Enter key from OK.
        button->setAutoDefault(false);
        rowButtons->addWidget(button);
    }
    rowButtons->addStretch();
    auto* list = new QHBoxLayout;
    list->addWidget(m_table);
    list->addLayout(rowButtons);

    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setMaxLength(kMaxStationNameLength);
    m_altitudeEdit = new QLineEdit(this);
    // Wide enough for eight digits in the current font, plus 12 pixels for the frame and margins.
    m_altitudeEdit->setFixedWidth(
        m_altitudeEdit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 8 + 12);
    // textEdited reports typing but not setText. With textChanged, ShowCurrentRow loading a row
    // into the edits would write straight back into the table.
    connect(m_nameEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { SetCell(kNameColumn, text); });
    connect(m_altitudeEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { SetCell(kAltitudeColumn, text); });
    auto* edits = new QHBoxLayout;
    edits->addWidget(new QLabel(QStringLiteral("名前"), this));
    edits->addWidget(m_nameEdit, 1);
    edits->addSpacing(12);
    edits->addWidget(new QLabel(QStringLiteral("標高"), this));
    edits->addWidget(m_altitudeEdit);
    edits->addWidget(new QLabel(QStringLiteral("m"), this));

    auto* note =
        new QLabel(QStringLiteral("並びが凡例の順です。1 はデータ保存フォルダで、その標高は"
                                  "設定 → 標高 で変えます。\n名前が空欄のときはフォルダの"
                                  "名前、標高が空欄のときは 1 の標高を使います。"),
                   this);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connect(m_ok, &QPushButton::clicked, this, &CStationsDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CStationsDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(list);
    layout->addLayout(edits);
    layout->addWidget(note);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    m_chooseFolder = ChooseFolder;
    m_showMessage = WarningBoxOver(this);
}

void CStationsDlg::showEvent(QShowEvent* event)
{
    // A window-system show (restoring a minimised dialog) keeps what the user did.
    if (!event->spontaneous())
        Fill();
    QDialog::showEvent(event);
}

// Starts over from the members, so edits left in the table by a cancelled run are dropped. The
// main folder goes in first because the other methods take row 0 for it.
void CStationsDlg::Fill()
{
    m_table->setRowCount(0);
    AddRow(Station{m_mainFolder, m_mainName, m_mainAltitude});
    for (const Station& station : m_stations)
        AddRow(station);
    m_table->setCurrentCell(0, kNameColumn);
    ShowCurrentRow();
}

// Appends a row with an item in all three columns; the other methods use item() without a null
// check and depend on that. An empty name is shown as the folder's default name, which accept()
// recognises and turns back into an empty one. The folder is later read from kFolderRole, not from
// the displayed text.
void CStationsDlg::AddRow(const Station& station)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setItem(
        row, kNameColumn,
        Cell(station.name.isEmpty() ? DefaultStationName(station.folder) : station.name));
    QTableWidgetItem* folder = Cell(QDir::toNativeSeparators(station.folder));
    folder->setData(kFolderRole, station.folder);
    folder->setToolTip(folder->text());
    m_table->setItem(row, kFolderColumn, folder);
    m_table->setItem(row, kAltitudeColumn, Cell(AltitudeText(station.altitude)));
}

// With no current row (-1) both edits are emptied and disabled, along with the remove, up and down
// buttons.
void CStationsDlg::ShowCurrentRow()
{
    const int row = m_table->currentRow();
    const bool any = row >= 0;
    // Station 1's altitude is the 標高 setting's; only its name is chosen here.
    const bool added = row >= 1;
    m_nameEdit->setEnabled(any);
    m_altitudeEdit->setEnabled(added);
    const QString folder =
        any ? m_table->item(row, kFolderColumn)->data(kFolderRole).toString() : QString();
    // Greyed in the empty edits: what an empty name or altitude stands for.
    m_nameEdit->setPlaceholderText(DefaultStationName(folder));
    m_altitudeEdit->setPlaceholderText(QString::number(m_mainAltitude));
    m_nameEdit->setText(any ? m_table->item(row, kNameColumn)->text() : QString());
    m_altitudeEdit->setText(any ? m_table->item(row, kAltitudeColumn)->text() : QString());
    // The row count includes the main folder, and so does the limit.
    m_add->setEnabled(m_table->rowCount() < kMaxStations);
    m_remove->setEnabled(added);
    // Row 1 cannot go up, as that would displace the main folder. With three rows, row 1 can move
    // down but not up, and row 2 up but not down.
    m_up->setEnabled(row >= 2);
    m_down->setEnabled(added && row + 1 < m_table->rowCount());
}

// Stores what was typed without checking or trimming it; accept() does both, so a half-typed
// altitude raises no message.
void CStationsDlg::SetCell(int column, const QString& text)
{
    const int row = m_table->currentRow();
    if (row < 0)
        return;
    // A name left empty is the folder's own, and the list says which.
    const bool ownName = column == kNameColumn && text.trimmed().isEmpty();
    // The placeholder is the default name of the current row's folder, set by ShowCurrentRow when
    // the row was selected. The edit itself stays empty while the cell shows that name.
    m_table->item(row, column)->setText(ownName ? m_nameEdit->placeholderText() : text);
}

// Needs a filled table: the picker starts from the last row's folder, which is the main one when
// nothing has been added.
void CStationsDlg::OnAdd()
{
    if (m_table->rowCount() >= kMaxStations)
        return;
    const int last = m_table->rowCount() - 1;
    const QString start = m_table->item(last, kFolderColumn)->data(kFolderRole).toString();
    // Kept as the system writes paths (the picker answers with slashes).
    const QString folder = QDir::toNativeSeparators(
        m_chooseFolder(this, QStringLiteral("重ねて表示するフォルダの選択"), start));
    if (folder.isEmpty())
        return;
    // The search includes row 0, so the main folder cannot be added a second time. A match is
    // selected instead of adding a row.
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (SameFolder(m_table->item(row, kFolderColumn)->data(kFolderRole).toString(), folder)) {
            m_showMessage(QStringLiteral("このフォルダはすでに一覧にあります。\n%1").arg(folder));
            m_table->setCurrentCell(row, kNameColumn);
            return;
        }
    }
    // Starts without a name or altitude of its own: the cell shows the folder's default name, and
    // the altitude is the main station's until one is typed.
    AddRow(Station{folder, QString(), std::nullopt});
    // The new row was not current before, so this sends the signal that loads it into the edits
    // and updates the add button.
    m_table->setCurrentCell(m_table->rowCount() - 1, kNameColumn);
}

// Does nothing for the main folder or when no row is selected.
void CStationsDlg::OnRemove()
{
    const int row = m_table->currentRow();
    if (row < 1)
        return;
    m_table->removeRow(row);
    // Selects the row that moved into the gap, or the new last one: removing row 2 of 0..2 selects
    // min(2, 1) = 1.
    m_table->setCurrentCell(std::min(row, m_table->rowCount() - 1), kNameColumn);
    // Removing the row can itself move the current cell while the old row count still holds, and
    // then setCurrentCell changes nothing and sends no signal. The add and down buttons depend on
    // the final count, so they are refreshed here.
    ShowCurrentRow();
}

// Both the row and its target must be 1 or more, which keeps the main folder on top: moving row 1
// by -1 gives 0 and is ignored.
void CStationsDlg::OnMove(int direction)
{
    const int row = m_table->currentRow();
    const int other = row + direction;
    if (row < 1 || other < 1 || other >= m_table->rowCount())
        return;
    // The items have to be taken out first, since a table item that still belongs to a table
    // cannot be set into another cell. Swapping whole items carries the folder data and tooltip
    // along with the text.
    for (int column = 0; column < m_table->columnCount(); ++column) {
        QTableWidgetItem* a = m_table->takeItem(row, column);
        QTableWidgetItem* b = m_table->takeItem(other, column);
        m_table->setItem(row, column, b);
        m_table->setItem(other, column, a);
    }
    // The selection follows the moved station, so repeated clicks keep moving the same one.
    m_table->setCurrentCell(other, kNameColumn);
}

// The row is selected first so that the edit holds the refused text by the time selectAll marks
// it. Focus is set after the message, once a modal box has closed.
void CStationsDlg::Refuse(int row, QLineEdit* edit, const QString& text)
{
    m_table->setCurrentCell(row, kNameColumn);
    m_showMessage(text);
    edit->setFocus();
    edit->selectAll();
}

// Collects everything in locals and assigns the members after the last row has passed, so a
// refusal halfway leaves them unchanged.
void CStationsDlg::accept()
{
    QString mainName;
    std::vector<Station> stations;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QString folder = m_table->item(row, kFolderColumn)->data(kFolderRole).toString();
        QString name = m_table->item(row, kNameColumn)->text().trimmed();
        // The folder's own name is kept as none, so that it follows the folder.
        if (name == DefaultStationName(folder))
            name.clear();
        // The edit limits typing, but a name passed in through the members reaches the cell at
        // full length. A folder's own name was cleared above, so its length does not count.
        if (name.size() > kMaxStationNameLength) {
            Refuse(row, m_nameEdit,
                   QStringLiteral("名前は %1 文字までにしてください。").arg(kMaxStationNameLength));
            return;
        }
        // Just the name is taken from the main row; its folder and altitude are not edited here.
        if (row == 0) {
            mainName = name;
            continue;
        }
        Station station{folder, name, std::nullopt};
        const QString altitude = m_table->item(row, kAltitudeColumn)->text();
        // A blank altitude stays nullopt, meaning the main station's altitude, and is not reported
        // as a missing number.
        if (!altitude.trimmed().isEmpty()) {
            const IntegerEntry::Checked checked =
                IntegerEntry{kMinAltitude, kMaxAltitude}.Check(altitude);
            if (!checked.value) {
                Refuse(row, m_altitudeEdit, checked.refusal);
                return;
            }
            station.altitude = checked.value;
        }
        // Row order becomes the order of m_stations, and with it the legend's.
        stations.push_back(std::move(station));
    }
    m_mainName = mainName;
    m_stations = std::move(stations);
    QDialog::accept();
}
