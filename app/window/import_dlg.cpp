#include "import_dlg.h"

#include "desktop_system.h"
#include "os_paths.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <cstdio>
#include <iterator>

namespace {

// The first bytes of the file, enough for the preview's rows.
std::string FirstBytes(const QString& path)
{
    std::string bytes(64 * 1024, '\0');
    std::FILE* const file = OpenOsFile(DataPath(path), "rb");
    if (!file)
        return {};
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

QString RoleCaption(const ImportLayout& layout, int column)
{
    const auto is = [&](ImportColumn role) { return layout.columns[std::size_t(role)] == column; };
    if (is(ImportColumn::Time))
        return QStringLiteral("時刻");
    if (is(ImportColumn::Date))
        return QStringLiteral("日付");
    if (is(ImportColumn::Temperature))
        return QStringLiteral("温度 (%1)")
            .arg(QString::fromUtf8(TemperatureUnitName(layout.temperatureUnit)));
    if (is(ImportColumn::Humidity))
        return QStringLiteral("湿度 (%)");
    if (is(ImportColumn::Pressure))
        return QStringLiteral("気圧 (%1)")
            .arg(QString::fromUtf8(PressureUnitName(layout.pressureUnit)));
    return QStringLiteral("(使わない)");
}

} // namespace

CImportDlg::CImportDlg(QWidget* parent)
    : QDialog(parent), m_file(new QLineEdit(this)), m_folder(new QLineEdit(this)),
      m_findings(new QLabel(this)), m_preview(new QTableWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(QStringLiteral("他のロガーから取り込む"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file);
    auto* chooseFile = new QPushButton(QStringLiteral("参照..."), this);
    fileRow->addWidget(chooseFile);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder);
    auto* chooseFolder = new QPushButton(QStringLiteral("参照..."), this);
    folderRow->addWidget(chooseFolder);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("取り込むファイル"), fileRow);
    form->addRow(QStringLiteral("保存先フォルダ"), folderRow);

    m_findings->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_findings->setWordWrap(true);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->verticalHeader()->setVisible(false);
    m_preview->setMinimumSize(560, 220);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_findings);
    layout->addWidget(m_preview);
    layout->addWidget(m_buttons);

    connect(chooseFile, &QPushButton::clicked, this, &CImportDlg::ChooseFile);
    connect(chooseFolder, &QPushButton::clicked, this, &CImportDlg::ChooseFolder);
    // A dry run reads the whole file: once a path is typed, not at every key.
    connect(m_file, &QLineEdit::editingFinished, this, &CImportDlg::Preview);
    connect(m_folder, &QLineEdit::editingFinished, this, &CImportDlg::Preview);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CImportDlg::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CImportDlg::reject);
    Preview();
}

void CImportDlg::SetFile(const QString& path)
{
    m_file->setText(path);
    Preview();
}

void CImportDlg::SetFolder(const QString& folder)
{
    m_folder->setText(folder);
    Preview();
}

QString CImportDlg::file() const
{
    return m_file->text();
}

QString CImportDlg::folder() const
{
    return m_folder->text();
}

QString CImportDlg::findings() const
{
    return m_findings->text();
}

void CImportDlg::ChooseFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("取り込むファイル"), m_file->text(),
        QStringLiteral("CSV・テキスト (*.csv *.txt *.tsv);;すべてのファイル (*)"));
    if (!path.isEmpty())
        SetFile(path);
}

void CImportDlg::ChooseFolder()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("保存先フォルダ"), m_folder->text());
    if (!folder.isEmpty())
        SetFolder(folder);
}

void CImportDlg::Preview()
{
    m_preview->clear();
    m_preview->setRowCount(0);
    m_preview->setColumnCount(0);
    QPushButton* ok = m_buttons->button(QDialogButtonBox::Ok);
    ok->setEnabled(false);
    if (m_file->text().isEmpty()) {
        m_findings->setText(QStringLiteral("取り込むファイルを選んでください。"));
        return;
    }
    // A dry run over the whole file: what it found, and how many minutes the folder takes.
    const ImportRun run = RunImport(DataPath(m_file->text()), DataPath(m_folder->text()), {}, true);
    if (!run.ok) {
        m_findings->setText(QString::fromStdString(run.error));
        return;
    }
    m_findings->setText(QString::fromStdString(ImportFindings(run)).trimmed());
    ok->setEnabled(!m_folder->text().isEmpty());

    std::string text;
    DecodeToUtf8(FirstBytes(m_file->text()), run.layout.encoding, text);
    std::vector<std::string_view> fields;
    std::string unquoted;
    std::size_t start = 0;
    std::size_t lineNumber = 0;
    m_preview->setColumnCount(int(run.layout.columnCount));
    QStringList captions;
    for (std::size_t c = 0; c < run.layout.columnCount; ++c) {
        QString caption = RoleCaption(run.layout, int(c));
        if (c < run.layout.header.size())
            caption += QLatin1Char('\n') + QString::fromStdString(run.layout.header[c]);
        captions << caption;
    }
    m_preview->setHorizontalHeaderLabels(captions);
    while (start < text.size() && m_preview->rowCount() < kPreviewRows) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (++lineNumber <= run.layout.headerLine)
            continue;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        SplitImportLine(line, run.layout.delimiter, fields, unquoted);
        const int row = m_preview->rowCount();
        m_preview->insertRow(row);
        for (std::size_t c = 0; c < fields.size() && c < run.layout.columnCount; ++c)
            m_preview->setItem(row, int(c),
                               new QTableWidgetItem(QString::fromUtf8(
                                   fields[c].data(), qsizetype(fields[c].size()))));
    }
    m_preview->resizeColumnsToContents();
}

void CImportDlg::accept()
{
    m_result = RunImport(DataPath(m_file->text()), DataPath(m_folder->text()), {}, false);
    if (!m_result.ok) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(m_result.error));
        return;
    }
    QDialog::accept();
}
