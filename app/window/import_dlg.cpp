/*
 * Lets the user pick a logger export and a folder, shows how the file will be read, and runs the
 * import. A new file or choice goes through Rebuild, which redraws the preview from the file's
 * head at once and starts a dry run over the whole file in the worker. OnJobFinished takes both
 * kinds of result: a dry run refines the preview and fills the findings, a real import closes the
 * dialog or reports why it failed. m_choices holds what the user decided, m_shown what the head
 * gave and m_dryRun what the whole file gave; m_importing locks the inputs meanwhile.
 */
#include "import_dlg.h"

#include "desktop_system.h"
#include "import_texts.h"
#include "os_paths.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The first bytes of the file, one more than the head so that a file of exactly the head's
// size is known to be whole.
std::string ReadHead(const QString& path, bool& whole)
{
    std::string bytes(kImportHeadBytes + 1, '\0');
    std::FILE* const file = OpenOsFile(DataPath(path), "rb");
    if (!file) {
        // A file that can't be opened counts as an empty one read to its end, so `whole` is set on
        // this path too.
        whole = true;
        return {};
    }
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    // With exactly kImportHeadBytes in the file, the read comes back one short of the buffer and
    // the file is whole; one byte more fills the buffer, and the extra byte is cut off below.
    whole = bytes.size() <= kImportHeadBytes;
    if (!whole)
        bytes.resize(kImportHeadBytes);
    return bytes;
}

QString MeaningText(std::optional<ImportColumn> meaning)
{
    if (!meaning)
        return QStringLiteral("使わない");
    switch (*meaning) {
    case ImportColumn::Time:
        return QStringLiteral("時刻");
    case ImportColumn::Date:
        return QStringLiteral("日付");
    case ImportColumn::Temperature:
        return QStringLiteral("温度");
    case ImportColumn::Humidity:
        return QStringLiteral("湿度");
    case ImportColumn::Pressure:
        return QStringLiteral("気圧");
    }
    // Reached for a value outside the enumerators, which a cast from int could produce; the switch
    // has no default case.
    return {};
}

// These two lists set the order of the entries in the unit boxes.
constexpr TemperatureUnit kTemperatureUnits[] = {TemperatureUnit::Celsius,
                                                 TemperatureUnit::Fahrenheit};
constexpr PressureUnit kPressureUnits[] = {PressureUnit::Hectopascal, PressureUnit::Kilopascal,
                                           PressureUnit::Pascal, PressureUnit::InchOfMercury,
                                           PressureUnit::MillimetreOfMercury};

// A value as the daily file will hold it: the shortest text of its float; a missing one empty.
QString ValueText(float value)
{
    if (std::isnan(value))
        return {};
    char text[32];
    // Without a format or precision to_chars gives the shortest digits that read back to the same
    // float, so 21.3f becomes 21.3 and not 21.299999. It writes no terminating zero, hence the
    // explicit length.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? QString::fromLatin1(text, end - text) : QString();
}

// The row keeps its time as minutes since midnight: 605 becomes 10:05 and 65 becomes 1:05, the
// hour without a leading zero.
QString MinuteText(const ImportedRow& row)
{
    const DateParts d = SplitDate(row.date);
    return QStringLiteral("%1/%2/%3 %4:%5")
        .arg(d.year, 4, 10, QLatin1Char('0'))
        .arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.day, 2, 10, QLatin1Char('0'))
        .arg(row.minute / 60)
        .arg(row.minute % 60, 2, 10, QLatin1Char('0'));
}

// Gives empty text for a negative column, which stands for a meaning no column has, and for a line
// with fewer fields than the others.
QString Field(const ImportPreviewLine& line, int column)
{
    return column >= 0 && std::size_t(column) < line.fields.size()
               ? QString::fromStdString(line.fields[std::size_t(column)])
               : QString();
}

// Columns are counted from 0 inside and from 1 on screen: column 2 headed Temp gives "3: Temp",
// and just "3" when the header has no such field.
QString HeaderOf(const ImportLayout& layout, int column)
{
    QString text = QString::number(column + 1);
    if (column >= 0 && std::size_t(column) < layout.header.size())
        text += QStringLiteral(": ") + QString::fromStdString(layout.header[std::size_t(column)]);
    return text;
}

QTableWidget* NewTable(QWidget* parent)
{
    auto* table = new QTableWidget(parent);
    // This stops typing into the items; combo boxes set as cell widgets still work.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // A table never asks for more room than a few rows: the dialog's smallest size stays small,
    // and every part of it keeps its own place at that size.
    table->setMinimumSize(160, 90);
    return table;
}

// The item has no owner until setItem hands it to a table, which then deletes it.
QTableWidgetItem* Cell(const QString& text)
{
    return new QTableWidgetItem(text);
}

} // namespace

// Builds the widgets, fills the fixed boxes and only then connects the signals, so that filling a
// box does not start a Rebuild. The last step is LoadFile, which puts the dialog into its state
// for an empty path.
CImportDlg::CImportDlg(QWidget* parent)
    : QDialog(parent), m_file(new QLineEdit(this)), m_folder(new QLineEdit(this)),
      m_encoding(new QComboBox(this)), m_dateOrder(new QComboBox(this)),
      m_stationLabel(new QLabel(QStringLiteral("観測所"), this)), m_station(new QComboBox(this)),
      m_columns(NewTable(this)), m_preview(NewTable(this)), m_findings(NewTable(this)),
      m_message(new QLabel(this)), m_progress(new QProgressBar(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(QStringLiteral("他のロガーから取り込む"));
    m_file->setObjectName(QStringLiteral("file"));
    m_folder->setObjectName(QStringLiteral("folder"));
    m_askCreateFolder = [](QWidget* parent, const QString& text) {
        return QMessageBox::question(parent, QStringLiteral("他のロガーから取り込む"), text) ==
               QMessageBox::Yes;
    };
    // No is the default button, so pressing Enter without reading does not import into a folder
    // that may be another logger's.
    m_askOverlap = [](QWidget* parent, const QString& text) {
        return QMessageBox::warning(parent, QStringLiteral("他のロガーから取り込む"), text,
                                    QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::No) == QMessageBox::Yes;
    };
    m_warn = [](QWidget* parent, const QString& text) {
        QMessageBox::warning(parent, QStringLiteral("他のロガーから取り込む"), text);
    };

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file);
    auto* chooseFile = new QPushButton(QStringLiteral("参照..."), this);
    fileRow->addWidget(chooseFile);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder);
    auto* chooseFolder = new QPushButton(QStringLiteral("参照..."), this);
    folderRow->addWidget(chooseFolder);
    auto* readRow = new QHBoxLayout;
    readRow->addWidget(m_encoding);
    readRow->addSpacing(12);
    readRow->addWidget(new QLabel(QStringLiteral("日付の順"), this));
    readRow->addWidget(m_dateOrder);
    readRow->addSpacing(12);
    readRow->addWidget(m_stationLabel);
    readRow->addWidget(m_station);
    readRow->addStretch();
    // The station box stays hidden until a dry run finds stations in the file; ShowStations brings
    // it out.
    m_stationLabel->setVisible(false);
    m_station->setVisible(false);
    m_station->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("取り込むファイル"), fileRow);
    form->addRow(QStringLiteral("保存先フォルダ"), folderRow);
    form->addRow(QStringLiteral("文字コード"), readRow);

    // The first entry carries -1, which the handler below turns back into an unset choice. It has
    // to stay at index 0, since LoadFile selects it and ShowChoices rewrites its text by that
    // index.
    m_encoding->addItem(QStringLiteral("自動"), -1);
    for (const ImportEncoding e :
         {ImportEncoding::Utf8, ImportEncoding::Cp932, ImportEncoding::Utf16Le,
          ImportEncoding::Utf16Be, ImportEncoding::Latin1})
        m_encoding->addItem(ImportEncodingText(e), int(e));
    m_dateOrder->addItem(QStringLiteral("自動"), -1);
    for (const DateOrder order : {DateOrder::DayFirst, DateOrder::MonthFirst})
        m_dateOrder->addItem(DateOrderText(order), int(order));
    m_dateOrder->setToolTip(QStringLiteral("年が最後に来る日付 (04/03/2024 など) の読み方"));

    m_columns->setColumnCount(5);
    m_columns->setHorizontalHeaderLabels({QStringLiteral("列"), QStringLiteral("見出し"),
                                          QStringLiteral("最初の値"), QStringLiteral("意味"),
                                          QStringLiteral("単位")});
    m_findings->setColumnCount(2);
    m_findings->horizontalHeader()->setVisible(false);
    m_findings->horizontalHeader()->setStretchLastSection(true);
    m_findings->setWordWrap(true);
    m_findings->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_encoding->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_dateOrder->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* columnsBox = new QGroupBox(QStringLiteral("列の意味と単位"), this);
    (new QVBoxLayout(columnsBox))->addWidget(m_columns);
    auto* findingsBox = new QGroupBox(QStringLiteral("ファイル全体を調べた結果"), this);
    (new QVBoxLayout(findingsBox))->addWidget(m_findings);
    auto* previewBox =
        new QGroupBox(QStringLiteral("最初の行: 元の値と書き込む値 (℃, %, hPa)"), this);
    (new QVBoxLayout(previewBox))->addWidget(m_preview);
    auto* top = new QSplitter(Qt::Horizontal, this);
    top->addWidget(columnsBox);
    top->addWidget(findingsBox);
    top->setChildrenCollapsible(false);
    top->setSizes({540, 440});
    auto* tables = new QSplitter(Qt::Vertical, this);
    tables->addWidget(top);
    tables->addWidget(previewBox);
    tables->setChildrenCollapsible(false);

    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The range is in thousandths, the scale on which the worker reports its progress.
    m_progress->setRange(0, 1000);
    m_progress->setVisible(false);
    m_buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("取り込む"));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(tables, 1);
    layout->addWidget(m_message);
    layout->addLayout(bottom);
    resize(980, 720);

    connect(chooseFile, &QPushButton::clicked, this, &CImportDlg::ChooseFile);
    connect(chooseFolder, &QPushButton::clicked, this, &CImportDlg::ChooseFolder);
    // The file is read once a path is typed, not at every key; OK follows every key.
    connect(m_file, &QLineEdit::editingFinished, this, [this] {
        // Editing also finishes when the field merely loses focus. Without the comparison, tabbing
        // through it would reload the same file and throw away the user's choices.
        if (m_file->text() != m_loadedPath)
            LoadFile();
    });
    connect(m_folder, &QLineEdit::editingFinished, this, [this] {
        // A dry run is made against one folder, so another folder needs a new one. The comparison
        // uses the trimmed text, as m_dryRunFolder was stored.
        if (!m_importing && m_folder->text().trimmed() != m_dryRunFolder)
            StartDryRun();
    });
    connect(m_file, &QLineEdit::textChanged, this, &CImportDlg::UpdateOk);
    connect(m_folder, &QLineEdit::textChanged, this, &CImportDlg::UpdateOk);
    connect(m_encoding, &QComboBox::currentIndexChanged, this, [this] {
        // The entry's data is the enumerator as an int, or -1 for automatic.
        const int e = m_encoding->currentData().toInt();
        m_choices.encoding =
            e < 0 ? std::nullopt : std::optional<ImportEncoding>(ImportEncoding(e));
        Rebuild();
    });
    connect(m_dateOrder, &QComboBox::currentIndexChanged, this, [this] {
        const int order = m_dateOrder->currentData().toInt();
        m_choices.dateOrder = order < 0 ? std::nullopt : std::optional<DateOrder>(DateOrder(order));
        Rebuild();
    });
    connect(m_station, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The prompt at the top of the list has empty text as its data, which unsets the station.
        const QString name = m_station->itemData(index).toString();
        m_choices.station =
            name.isEmpty() ? std::nullopt : std::optional<std::string>(name.toStdString());
        Rebuild();
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CImportDlg::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CImportDlg::reject);
    connect(&m_worker, &ImportWorker::finished, this, &CImportDlg::OnJobFinished);
    // The worker is asked for its progress every 50 ms while a job runs; the timer is started with
    // each job and stopped in OnJobFinished.
    m_poll.setInterval(50);
    connect(&m_poll, &QTimer::timeout, this,
            [this] { m_progress->setValue(std::clamp(m_worker.permille(), 0, 1000)); });
    LoadFile();
}

// Members such as m_choices are destroyed before the QObject base deletes the child widgets, so a
// late signal would reach dead members. The search goes down through nested children, which
// includes the boxes in the column table, and the disconnect also cuts lambdas that have this
// object as their context.
CImportDlg::~CImportDlg()
{
    // The widgets go after this object: a line edit that loses its focus as it goes says its
    // editing finished, and nothing of this object may hear it then.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

// Setting the text from code does not emit editingFinished, so the file is loaded here explicitly,
// even when the path is the same as before.
void CImportDlg::SetFile(const QString& path)
{
    m_file->setText(path);
    LoadFile();
}

// The folder's handler does not hear a text set from code either, so the dry run is started here.
void CImportDlg::SetFolder(const QString& folder)
{
    m_folder->setText(folder);
    StartDryRun();
}

QString CImportDlg::file() const
{
    return m_file->text();
}

// Trimmed in the same way as the path the import gets, so this names the folder that was written
// to.
QString CImportDlg::folder() const
{
    return m_folder->text().trimmed();
}

// Reads the findings back from the table, one line for each row as "label: value"; empty while no
// successful dry run is shown.
QString CImportDlg::findings() const
{
    QStringList lines;
    for (int row = 0; row < m_findings->rowCount(); ++row)
        lines << m_findings->item(row, 0)->text() + QStringLiteral(": ") +
                     m_findings->item(row, 1)->text();
    return lines.join(QLatin1Char('\n'));
}

QString CImportDlg::message() const
{
    return m_message->text();
}

void CImportDlg::ChooseFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("取り込むファイル"), m_file->text(),
        QStringLiteral("CSV・テキスト (*.csv *.txt *.tsv);;すべてのファイル (*)"));
    // A cancelled file dialog returns an empty path, which leaves the present file and its choices
    // alone.
    if (!path.isEmpty())
        SetFile(QDir::toNativeSeparators(path));
}

void CImportDlg::ChooseFolder()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("保存先フォルダ"), m_folder->text());
    if (!folder.isEmpty())
        SetFolder(QDir::toNativeSeparators(folder));
}

// A new file: its head, and every choice back to what detection finds.
void CImportDlg::LoadFile()
{
    // Remembers which text the head, the preview and the jobs belong to; the field itself may be
    // edited further before the next load.
    m_loadedPath = m_file->text();
    m_choices = {};
    // The altitude comes from the caller and not from the file, so it survives the reset of the
    // choices.
    m_choices.altitude = m_altitude;
    {
        // Clearing a filled box changes its index, and the handler would run a Rebuild on a
        // half-reset state.
        const QSignalBlocker block(m_station);
        m_station->clear();
    }
    m_fileThere = !m_loadedPath.isEmpty() && QFileInfo(m_loadedPath).isFile();
    // Without a file m_headWhole keeps its old value; UpdatePreview does not use it in that case.
    m_head = m_fileThere ? ReadHead(m_loadedPath, m_headWhole) : std::string();
    for (QComboBox* box : {m_encoding, m_dateOrder}) {
        // Blocked so that the single Rebuild below serves both boxes.
        const QSignalBlocker block(box);
        box->setCurrentIndex(0);
    }
    Rebuild();
    UpdateOk();
}

// The choices changed: the head read again, and the whole file looked at again.
void CImportDlg::Rebuild()
{
    // What the last dry run found rested on the earlier choices. Were it kept, the new preview
    // would be read with a date order or unit the new settings may not lead to.
    m_fileDateOrder.reset();
    m_fileTemperatureUnit.reset();
    UpdatePreview();
    StartDryRun();
}

// The user's choices, plus the temperature unit the whole file showed when the user chose none.
// This serves the preview alone: both jobs get the plain choices and detect the unit from the
// whole file themselves.
ImportOverrides CImportDlg::PreviewOverrides() const
{
    ImportOverrides overrides = m_choices.Overrides();
    if (!overrides.temperatureUnit)
        overrides.temperatureUnit = m_fileTemperatureUnit;
    return overrides;
}

// Reads the head again and redraws what depends on it. It starts no job, which lets OnJobFinished
// call it without setting off another dry run.
void CImportDlg::UpdatePreview()
{
    m_shown = m_fileThere ? PreviewImport(m_head, m_headWhole, PreviewOverrides(), m_fileDateOrder)
                          : ImportPreview{};
    ShowChoices();
    ShowPreview();
    ShowMessage();
}

void CImportDlg::StartDryRun()
{
    // The old result goes before the new job starts, so that the findings, the message and the
    // overlap question in accept don't speak for earlier settings.
    m_dryRun.reset();
    ShowFindings();
    // With no file there is nothing to examine, and during an import the worker is taken.
    if (!m_fileThere || m_importing) {
        ShowMessage();
        return;
    }
    m_state = QStringLiteral("ファイル全体を調べています...");
    m_stateIsTrouble = false;
    ShowMessage();
    // Kept to tell later whether this result belongs to the folder then in the field; accept
    // trusts the overlap counts only if it does.
    m_dryRunFolder = m_folder->text().trimmed();
    // The same kind of job as accept starts, but with the last flag set, which makes it a dry run.
    m_worker.Start({DataPath(m_loadedPath), DataPath(m_dryRunFolder), m_choices.Overrides(), true});
    m_progress->setValue(0);
    m_progress->setVisible(true);
    m_poll.start();
}

// Brings the boxes in line with the preview and the choices. Signals are blocked wherever a box is
// changed here, since a handler would take the change for the user's and call Rebuild, which leads
// back here.
void CImportDlg::ShowChoices()
{
    const ImportLayout& layout = m_shown.layout;
    {
        const QSignalBlocker block(m_encoding);
        // The encoding found is named beside the automatic entry unless there is no file, or no
        // line end in the head to go by.
        m_encoding->setItemText(
            0, m_fileThere && !m_shown.noLineEnd
                   ? QStringLiteral("自動 (%1)").arg(ImportEncodingText(m_shown.encoding))
                   : QStringLiteral("自動"));
    }
    {
        const QSignalBlocker block(m_dateOrder);
        // A layout that came with an error gives no date order worth naming, so the entry then
        // reads just automatic.
        const DateOrder found = m_shown.error.empty() ? layout.dateOrder : DateOrder::Unknown;
        m_dateOrder->setItemText(0, found != DateOrder::Unknown
                                        ? QStringLiteral("自動 (%1)").arg(DateOrderText(found))
                                        : QStringLiteral("自動"));
    }

    const int count = int(layout.columnCount);
    // The boxes are built anew only when the number of columns changes; otherwise they are reused,
    // and each keeps its single connection.
    if (m_columns->rowCount() != count) {
        // Going through zero rows removes the old cell widgets first. Growing straight from 3 rows
        // to 5 would leave the old boxes in the first three.
        m_columns->setRowCount(0);
        m_columns->setRowCount(count);
        for (int c = 0; c < count; ++c) {
            auto* meaning = new QComboBox(m_columns);
            meaning->addItem(MeaningText(std::nullopt), -1);
            for (std::size_t role = 0; role < kImportColumns; ++role)
                meaning->addItem(MeaningText(ImportColumn(role)), int(role));
            // The choice is taken after the signal: reading the head again may rebuild the
            // table and with it this box.
            connect(meaning, &QComboBox::currentIndexChanged, this, [this, meaning, c](int index) {
                // The role is read now and passed by value, so the queued call does not depend on
                // this box still existing.
                const int role = meaning->itemData(index).toInt();
                QMetaObject::invokeMethod(
                    this, [this, c, role] { OnMeaningChosen(c, role); }, Qt::QueuedConnection);
            });
            m_columns->setCellWidget(c, kColumnMeaning, meaning);
            auto* unit = new QComboBox(m_columns);
            connect(unit, &QComboBox::currentIndexChanged, this, [this, unit, c](int index) {
                const QVariant chosen = unit->itemData(index);
                // The % entry has no data, and an emptied box has no current entry; neither is a
                // choice of unit.
                if (chosen.isValid())
                    QMetaObject::invokeMethod(
                        this, [this, c, u = chosen.toInt()] { OnUnitChosen(c, u); },
                        Qt::QueuedConnection);
            });
            m_columns->setCellWidget(c, kColumnUnit, unit);
        }
    }
    // Points into m_shown, which stays unchanged until this method returns.
    const ImportPreviewLine* first = m_shown.lines.empty() ? nullptr : &m_shown.lines.front();
    for (int c = 0; c < count; ++c) {
        m_columns->setItem(c, 0, Cell(QString::number(c + 1)));
        m_columns->setItem(c, 1,
                           Cell(std::size_t(c) < layout.header.size()
                                    ? QString::fromStdString(layout.header[std::size_t(c)])
                                    : QString()));
        m_columns->setItem(c, 2, Cell(first ? Field(*first, c) : QString()));
        // What the user chose comes before what was detected, so a column keeps its chosen meaning
        // when the head is read again.
        const std::optional<ImportColumn> meaning = m_choices.MeaningOf(c, layout);
        auto* meaningBox = static_cast<QComboBox*>(m_columns->cellWidget(c, kColumnMeaning));
        {
            const QSignalBlocker block(meaningBox);
            // An unused column is looked up by -1, the data of the first entry.
            meaningBox->setCurrentIndex(meaningBox->findData(meaning ? int(*meaning) : -1));
        }
        auto* unitBox = static_cast<QComboBox*>(m_columns->cellWidget(c, kColumnUnit));
        // Holds to the end of this pass of the loop, over the clearing, the refilling and the
        // selection.
        const QSignalBlocker block(unitBox);
        unitBox->clear();
        if (meaning == ImportColumn::Temperature) {
            for (const TemperatureUnit unit : kTemperatureUnits)
                unitBox->addItem(TemperatureUnitText(unit), int(unit));
            // The unit is taken from the layout and not from m_choices, so the box shows the one
            // the preview was converted from, chosen or detected.
            unitBox->setCurrentIndex(unitBox->findData(int(layout.temperatureUnit)));
        } else if (meaning == ImportColumn::Pressure) {
            for (const PressureUnit unit : kPressureUnits)
                unitBox->addItem(PressureUnitText(unit), int(unit));
            unitBox->setCurrentIndex(unitBox->findData(int(layout.pressureUnit)));
        } else if (meaning == ImportColumn::Humidity) {
            unitBox->addItem(QStringLiteral("%"));
        }
        // A box is open only where there is something to choose: two entries for temperature and
        // five for pressure, but one for humidity and none for the rest.
        unitBox->setEnabled(unitBox->count() > 1 && !m_importing);
    }
    m_columns->resizeColumnsToContents();
    // The boxes are cell widgets, which the contents' widths leave out.
    for (const int c : {kColumnMeaning, kColumnUnit}) {
        // Starts from the width that fits the items and header, then widens to the largest box in
        // the column.
        int width = m_columns->columnWidth(c);
        for (int row = 0; row < count; ++row)
            width = std::max(width, m_columns->cellWidget(row, c)->sizeHint().width());
        m_columns->setColumnWidth(c, width);
    }
}

// Fills the preview from a list of column descriptions made for the present layout. A file with
// date, time, temperature and humidity gives eight columns: line number, date, time, the written
// minute, and two for each quantity.
void CImportDlg::ShowPreview()
{
    // Emptied before the check, so that a file that can't be read does not leave the rows of the
    // one before.
    m_preview->clear();
    m_preview->setRowCount(0);
    m_preview->setColumnCount(0);
    if (!m_shown.error.empty() || m_shown.lines.empty())
        return;
    const ImportLayout& layout = m_shown.layout;
    // Gives the file's column for a meaning, negative when no column has it.
    const auto column = [&](ImportColumn role) { return layout.columns[std::size_t(role)]; };

    // One column of the preview: its header, and how to get its text from a line. The loop at the
    // end needs to know nothing about the meanings.
    struct Shown
    {
        QString caption;
        std::function<QString(const ImportPreviewLine&)> cell;
    };
    std::vector<Shown> shown;
    shown.push_back({QStringLiteral("行"),
                     [](const ImportPreviewLine& line) { return QString::number(line.number); }});
    const int time = column(ImportColumn::Time);
    const int date = column(ImportColumn::Date);
    // A file may keep date and time in one column; then there is no separate date to show.
    if (date >= 0)
        shown.push_back({HeaderOf(layout, date) + QStringLiteral("\n元の値"),
                         [date](const ImportPreviewLine& line) { return Field(line, date); }});
    shown.push_back({HeaderOf(layout, time) + QStringLiteral("\n元の値"),
                     [time](const ImportPreviewLine& line) { return Field(line, time); }});
    shown.push_back({QStringLiteral("日時\n書き込む値"), [](const ImportPreviewLine& line) {
                         // A line that could not be read keeps its original fields beside this
                         // note, so the user can see what the reader stumbled on.
                         return line.row ? MinuteText(*line.row) : QStringLiteral("(読めません)");
                     }});
    const struct
    {
        ImportColumn role;
        QString name;
        QString from;
        QString to;
        // Says which member of the row holds the quantity, so one loop can serve all three.
        float ImportedRow::*value;
    } quantities[] = {
        {ImportColumn::Temperature, QStringLiteral("温度"),
         TemperatureUnitText(layout.temperatureUnit), QStringLiteral("℃"),
         &ImportedRow::temperature},
        {ImportColumn::Humidity, QStringLiteral("湿度"), QStringLiteral("%"), QStringLiteral("%"),
         &ImportedRow::humidity},
        {ImportColumn::Pressure, QStringLiteral("気圧"), PressureUnitText(layout.pressureUnit),
         QStringLiteral("hPa"), &ImportedRow::pressure},
    };
    for (const auto& q : quantities) {
        const int c = column(q.role);
        // A quantity that is not read gets no columns at all, neither original nor written.
        if (c < 0)
            continue;
        shown.push_back({HeaderOf(layout, c) + QStringLiteral("\n元の値 (%1)").arg(q.from),
                         [c](const ImportPreviewLine& line) { return Field(line, c); }});
        const auto value = q.value;
        shown.push_back({QStringLiteral("%1 (%2)\n書き込む値").arg(q.name, q.to),
                         [value](const ImportPreviewLine& line) {
                             // An unreadable line has no row to take the value from, and its cell
                             // stays empty.
                             return line.row ? ValueText((*line.row).*value) : QString();
                         }});
    }

    m_preview->setColumnCount(int(shown.size()));
    QStringList captions;
    for (const Shown& s : shown)
        captions << s.caption;
    m_preview->setHorizontalHeaderLabels(captions);
    m_preview->setRowCount(int(m_shown.lines.size()));
    for (int row = 0; row < m_preview->rowCount(); ++row)
        for (int c = 0; c < int(shown.size()); ++c) {
            QTableWidgetItem* item =
                Cell(shown[std::size_t(c)].cell(m_shown.lines[std::size_t(row)]));
            // What will be written stands out from what the file has.
            if (shown[std::size_t(c)].caption.endsWith(QStringLiteral("書き込む値"))) {
                // The end of the caption is the mark that picks these columns, so a written column
                // with another ending would lose its bold type.
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            m_preview->setItem(row, c, item);
        }
    m_preview->resizeColumnsToContents();
}

// Gives the time of the first readable line as the file writes it, with the date in front when
// that has its own column; empty when no line could be read. ShowFindings passes it on as the
// example.
QString CImportDlg::ExampleTime() const
{
    const auto read = std::find_if(m_shown.lines.begin(), m_shown.lines.end(),
                                   [](const ImportPreviewLine& line) { return line.row; });
    if (read == m_shown.lines.end())
        return {};
    const ImportLayout& layout = m_shown.layout;
    const ImportPreviewLine& line = *read;
    const int date = layout.columns[std::size_t(ImportColumn::Date)];
    const QString time = Field(line, layout.columns[std::size_t(ImportColumn::Time)]);
    return date >= 0 ? Field(line, date) + QLatin1Char(' ') + time : time;
}

void CImportDlg::SetAltitude(int metres)
{
    // Kept apart from the choices as well, because LoadFile resets those and puts the altitude
    // back from here.
    m_altitude = metres;
    m_choices.altitude = metres;
    Rebuild();
}

// A file of several stations offers them, the one taken first, or "選んでください" until one is.
void CImportDlg::ShowStations()
{
    // Needs a dry run to be held: OnJobFinished calls this right after storing one.
    const std::vector<std::string>& found = m_dryRun->layout.stationsFound;
    // Once a station is chosen the box stays, even if the run made with that choice lists none;
    // otherwise the user could not change it.
    if (found.empty() && !m_choices.station) {
        m_stationLabel->setVisible(false);
        m_station->setVisible(false);
        return;
    }
    // One more than the stations, for the prompt: three stations make four entries. A matching
    // count leaves the list alone.
    if (!found.empty() && m_station->count() != int(found.size()) + 1) {
        const QSignalBlocker block(m_station);
        m_station->clear();
        m_station->addItem(QStringLiteral("選んでください"), QString());
        for (const std::string& name : found)
            m_station->addItem(QString::fromStdString(name), QString::fromStdString(name));
    }
    {
        const QSignalBlocker block(m_station);
        const int chosen =
            m_choices.station ? m_station->findData(QString::fromStdString(*m_choices.station)) : 0;
        // findData gives -1 for a name that is not in the list, which falls back to the prompt at
        // 0.
        m_station->setCurrentIndex(std::max(chosen, 0));
    }
    m_stationLabel->setVisible(true);
    m_station->setVisible(true);
}

// Shows the facts of a successful dry run. While one is running, or after a refusal, the table is
// empty and the message line has the word.
void CImportDlg::ShowFindings()
{
    m_findings->setRowCount(0);
    if (!m_dryRun || !m_dryRun->ok)
        return;
    const QList<ImportFact> facts = ImportFactsText(*m_dryRun, ExampleTime());
    m_findings->setRowCount(int(facts.size()));
    for (int row = 0; row < int(facts.size()); ++row) {
        m_findings->setItem(row, 0, Cell(facts[row].label));
        m_findings->setItem(row, 1, Cell(facts[row].value));
    }
    m_findings->resizeColumnToContents(0);
}

void CImportDlg::ShowMessage()
{
    // The first case that holds gives the text, from no file at all to nothing left to say. A
    // refusal by the dry run goes before the preview's own error, and that error waits until the
    // worker is idle, as the whole file may settle what the head could not.
    QString text;
    // Red is the default, and the cases that merely inform turn it off; a state text brings its
    // own flag.
    bool trouble = true;
    if (m_loadedPath.isEmpty())
        text = QStringLiteral("取り込むファイルを選んでください。");
    else if (!m_fileThere)
        text = QStringLiteral("ファイルがありません: %1").arg(m_loadedPath);
    else if (m_shown.noLineEnd)
        text = QStringLiteral("ファイルの最初の %1 KB に行の終わりがありません: 表のファイルでは"
                              "ないようです。")
                   .arg(kImportHeadBytes / 1024);
    else if (m_dryRun && !m_dryRun->ok)
        text = ImportRefusalText(m_dryRun->errorJapanese, m_dryRun->error);
    else if (!m_shown.error.empty() && !m_worker.IsRunning())
        text = ImportRefusalText({}, m_shown.error);
    else if (!m_state.isEmpty())
        text = m_state, trouble = m_stateIsTrouble;
    else if (m_folder->text().trimmed().isEmpty())
        text = QStringLiteral("保存先フォルダを選んでください。"), trouble = false;
    else
        trouble = false;
    m_message->setText(text);
    m_message->setStyleSheet(trouble ? QStringLiteral("color: #b00020;") : QString());
}

// Tests the path in the field and not the loaded one, since accept loads a path that was just
// typed. A finished dry run is not required.
void CImportDlg::UpdateOk()
{
    const QString file = m_file->text();
    m_buttons->button(QDialogButtonBox::Ok)
        ->setEnabled(!m_importing && !file.isEmpty() && QFileInfo(file).isFile() &&
                     !m_folder->text().trimmed().isEmpty());
}

void CImportDlg::SetInputsEnabled(bool enabled)
{
    // Going through the children finds the boxes in the column table too, which come and go with
    // the layout.
    for (QWidget* w : findChildren<QWidget*>()) {
        // The buttons are left out so that cancelling stays possible during an import; UpdateOk
        // looks after the OK button.
        if (w == m_buttons || m_buttons->isAncestorOf(w) || w == m_progress || w == m_message ||
            qobject_cast<QSplitter*>(w) || qobject_cast<QGroupBox*>(w))
            continue;
        // The tables and labels are not inputs and stay enabled, so the findings can still be
        // scrolled during an import.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QPushButton*>(w))
            w->setEnabled(enabled);
    }
    if (enabled)
        ShowChoices(); // the unit boxes that have no choice stay off
    UpdateOk();
}

void CImportDlg::OnMeaningChosen(int column, int role)
{
    // The call was queued, so an import may have begun since the user picked the entry.
    if (m_importing)
        return;
    // The layout on screen supplies the meanings of the other columns when this is the first one
    // chosen.
    m_choices.ChooseColumn(column, role < 0 ? std::nullopt : std::optional(ImportColumn(role)),
                           m_shown.layout);
    Rebuild();
}

void CImportDlg::OnUnitChosen(int column, int unit)
{
    if (m_importing)
        return;
    // The number alone does not say which enumeration it belongs to; the column's meaning decides
    // that, and a column measuring neither quantity drops the choice.
    const std::optional<ImportColumn> meaning = m_choices.MeaningOf(column, m_shown.layout);
    if (meaning == ImportColumn::Temperature)
        m_choices.temperatureUnit = TemperatureUnit(unit);
    else if (meaning == ImportColumn::Pressure)
        m_choices.pressureUnit = PressureUnit(unit);
    else
        return;
    Rebuild();
}

// Checks the file and the folder, asks what has to be asked, and starts the import. It returns
// while the job runs; the dialog closes from OnJobFinished once the import has succeeded.
void CImportDlg::accept()
{
    if (m_importing)
        return;
    // OK can be reached before the file field reports the end of its editing. Loading here keeps
    // the import on the path the user sees, with choices that belong to that file.
    if (m_file->text() != m_loadedPath)
        LoadFile();
    if (!m_fileThere)
        return;
    const QString folder = m_folder->text().trimmed();
    if (folder.isEmpty())
        return;
    const QFileInfo info(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    // Forgets a folder made in an earlier attempt, so a folder that was already there this time is
    // not taken for one to remove.
    m_madeFolder.clear();
    if (info.exists() && !info.isDir()) {
        m_warn(this, QStringLiteral("%1 はフォルダではありません。").arg(shown));
        return;
    }
    if (!info.exists()) {
        if (!m_askCreateFolder(
                this, QStringLiteral("保存先フォルダ %1 はありません。作りますか?").arg(shown)))
            return;
        if (!QDir().mkpath(folder)) {
            m_warn(this, QStringLiteral("フォルダ %1 を作れませんでした。").arg(shown));
            return;
        }
        // Set only after the folder was made here; a refusal below or a failed import then takes
        // it away again.
        m_madeFolder = folder;
    }
    // The export's minutes overlap the folder's own with other values: another logger's
    // folder, most likely. Asked before anything is written.
    if (m_dryRun && m_dryRun->ok && m_dryRunFolder == folder &&
        LooksLikeAnotherLogger(m_dryRun->written) &&
        !m_askOverlap(this,
                      QStringLiteral("このフォルダに既にある %1 分のうち %2 分で、値が大きく違い"
                                     "ます (温度 2 ℃ または湿度 10 % を超える差)。別のロガーの"
                                     "フォルダかもしれません。新しいフォルダに取り込むことを"
                                     "おすすめします。\n\nこのまま取り込みますか? (取り込んだ分は"
                                     "ファイル → 取り込みを元に戻す で取り消せます)")
                          .arg(m_dryRun->written.alreadyThere)
                          .arg(m_dryRun->written.alreadyThereApart))) {
        // rmdir removes a folder only if it is empty, so files put there in the meantime are kept.
        if (!m_madeFolder.isEmpty())
            QDir().rmdir(m_madeFolder);
        return;
    }
    // Set before the inputs are disabled: a folder field that loses its focus by this then starts
    // no dry run, and UpdateOk keeps OK off.
    m_importing = true;
    SetInputsEnabled(false);
    m_state = QStringLiteral("取り込んでいます... (キャンセルで中止します)");
    ShowMessage();
    // The job gets the user's own choices, as the dry run did, without the unit borrowed for the
    // preview.
    m_worker.Start({DataPath(m_loadedPath), DataPath(folder), m_choices.Overrides(), false});
    m_progress->setValue(0);
    m_progress->setVisible(true);
    m_poll.start();
}

// During an import this asks the worker to stop and keeps the dialog open, since files may already
// be being written; OnJobFinished tells how it ended. At other times it stops a dry run and
// closes.
void CImportDlg::reject()
{
    if (m_importing) {
        m_worker.Cancel();
        m_state = QStringLiteral("取り消しています...");
        ShowMessage();
        m_buttons->button(QDialogButtonBox::Cancel)->setEnabled(false);
        return;
    }
    m_worker.Cancel();
    QDialog::reject();
}

// Takes the end of both kinds of job. A dry run updates what is shown and leaves the dialog open;
// an import either closes it with the result or unlocks the inputs and says what went wrong.
void CImportDlg::OnJobFinished(const ImportJob& job, const ImportRun& run, bool cancelled)
{
    m_poll.stop();
    m_progress->setVisible(false);
    m_state.clear();
    m_stateIsTrouble = false;
    if (job.dryRun) {
        // A cancelled dry run has not seen the whole file, so its result is not taken.
        if (!cancelled) {
            m_dryRun = run;
            // The whole file decides a date order where the head's dates all could be either.
            if (run.ok && !m_shown.error.empty() && !m_choices.dateOrder &&
                run.layout.dateOrder != DateOrder::Unknown) {
                // With 04/03/2024 in the head and 25/03/2024 further down, the later date settles
                // day first. This comes before the unit check, which compares with the layout
                // UpdatePreview has just renewed.
                m_fileDateOrder = run.layout.dateOrder;
                UpdatePreview();
            }
            // The whole file found °F where the head's values could be °C: the preview shows
            // the values as they will be written.
            if (run.ok && !m_choices.temperatureUnit &&
                run.layout.temperatureUnit != m_shown.layout.temperatureUnit) {
                // Stored beside the choices and not in them, so that the unit still counts as
                // detected and later jobs look for it afresh.
                m_fileTemperatureUnit = run.layout.temperatureUnit;
                UpdatePreview();
            }
            // Comes after the preview updates, because the example time is taken from the lines
            // now shown.
            ShowFindings();
            ShowStations();
        }
        ShowMessage();
        emit jobFinished();
        return;
    }
    // Cleared before the inputs are enabled, as ShowChoices and UpdateOk both read it and would
    // leave the unit boxes and OK off.
    m_importing = false;
    m_buttons->button(QDialogButtonBox::Cancel)->setEnabled(true);
    SetInputsEnabled(true);
    if (run.ok) {
        // Also when キャンセル came once the files were being written: the result says what
        // is in the folder now.
        m_result = run;
        // A cancelled run that is still ok means the request came too late to stop the writing;
        // the caller mentions that in its summary.
        m_cancelTooLate = cancelled;
        emit jobFinished();
        // The base class is named because this class's own accept would start the import over
        // again.
        QDialog::accept();
        return;
    }
    // A folder made for this import and left empty goes again: the disk is as it was.
    if (!m_madeFolder.isEmpty())
        QDir().rmdir(m_madeFolder);
    // A cancel with a write error is not reported as a clean stop, since the folder may have
    // changed; it goes to the failure text below.
    if (cancelled && run.written.error.empty()) {
        m_state = QStringLiteral("取り込みを取り消しました。フォルダは元のままです。");
        ShowMessage();
    } else {
        m_state = ImportFailureText(run);
        m_stateIsTrouble = true;
        ShowMessage();
        // The message line already says this; the box makes sure that a failed import is noticed.
        m_warn(this, m_state);
    }
    emit jobFinished();
}
