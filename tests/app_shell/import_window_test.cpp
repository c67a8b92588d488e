// ファイル → 他のロガーから取り込む...: the menu item's place, the dialog's preview and the
// choices that change it, the folder it offers to make, the import on its own thread with its
// キャンセル, and the offer to open the folder it wrote.

#include "import_commands.h"
#include "import_dlg.h"
#include "main_frame.h"
#include "profile_store.h"

#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// Failures name the texts they compare.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace ProfileKeys;

// QIODevice::WriteOnly cuts an existing file to nothing first, and without the Text flag the \r\n
// of the test data reaches the disk unchanged. A failed ASSERT leaves just this function, so the
// caller goes on with the failure recorded.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives the same empty array as an empty one, so callers compare with
// bytes that are not empty.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the event loop until `done` or ten seconds have passed.
bool SpinUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Queued signals from the worker thread arrive through this call. It handles events for at
        // most about 20 ms, and the short sleep after it keeps the wait from taking a whole
        // processor.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

// The dialog's dry run, or its import, has ended and shows its outcome.
bool Settled(const CImportDlg& dialog)
{
    // A choice is taken after its signal: let it start its dry run first.
    QCoreApplication::processEvents();
    // A dialog that is already idle returns true at once. False means the ten seconds ran out,
    // which is why callers wrap the call in ASSERT_TRUE or EXPECT_TRUE.
    return SpinUntil([&] { return !dialog.busy(); });
}

// The dialog must hold a button box, as the result of findChild is used unchecked.
QPushButton* Button(CImportDlg& dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox*>()->button(which);
}

// The table of choices is turned on its side: each column of the file is a row there, counted from
// 0, and `what` is the table's column. Choice(d, 1, kColumnUnit) is thus the unit of the file's
// second column. A cell without a combo box gives null, which Pick reports.
QComboBox* Choice(const CImportDlg& dialog, int column, int what)
{
    return qobject_cast<QComboBox*>(dialog.columnChoices().cellWidget(column, what));
}

// Picks the item of `box` that reads `text`, as a user would, and lets the dialog read again.
void Pick(const CImportDlg& dialog, QComboBox* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    // findText compares the whole text by default, so a renamed item gives -1 and fails below
    // instead of picking a neighbour.
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    // An index that is already current emits no change signal. A Pick of the current item
    // therefore starts no new reading, and the wait below ends at once.
    box->setCurrentIndex(index);
    ASSERT_TRUE(Settled(dialog));
}

// The preview's cell under the caption that starts with `caption`.
QString PreviewCell(const CImportDlg& dialog, int row, const QString& caption)
{
    // The caption is matched from its start, which tells the pair of columns apart: "温度 (℃)" finds
    // the value to be written, since the column as found begins with its number, as in "2: 温度(℃)".
    const QTableWidget& preview = dialog.preview();
    for (int c = 0; c < preview.columnCount(); ++c)
        if (preview.horizontalHeaderItem(c)->text().startsWith(caption))
            return row < preview.rowCount() && preview.item(row, c) ? preview.item(row, c)->text()
                                                                    : QString();
    // A missing column has a text of its own, while a missing row or cell gives an empty string.
    // Tests use this to expect that a column is absent before a choice is made.
    return QStringLiteral("(no column %1)").arg(caption);
}

// Needs a header item on each column: horizontalHeaderItem returns null where none was set.
QStringList Captions(const QTableWidget& table)
{
    QStringList captions;
    for (int c = 0; c < table.columnCount(); ++c)
        captions << table.horizontalHeaderItem(c)->text();
    return captions;
}

// A Japanese thermo-hygrometer's export: CP932, 日時,温度(℃),湿度(%).
const QByteArray kExport("\x93\xFA\x8E\x9E,\x89\xB7\x93x(\x81\x8E),\x8E\xBC\x93x(%)\r\n"
                         "2024/03/04 9:05,21.5,45\r\n2024/03/05 0:00,20.0,50\r\n");

// Gives each test its own folders, a two-day export and a main frame whose data folder is
// m_station. Imports go to m_indoor, so a test can tell the folder of the profile from the one
// just written. Dialogs are driven directly or through the hooks of the frame's ImportCommands.
class ImportWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A run that was broken off may have skipped TearDown and left its profile file behind.
        QFile::remove(m_profile.FileName());
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown,
        // where resetting the empty m_frame does nothing.
        ASSERT_TRUE(m_station.isValid() && m_indoor.isValid() && m_files.isValid());
        // Written before the frame is built, so that the frame finds its data folder in the
        // profile from the start.
        m_profile.WriteProfileString(kDataFolder, m_station.path());
        m_exportPath = m_files.filePath(QStringLiteral("export.csv"));
        Write(m_exportPath, kExport);
        m_frame = std::make_unique<CMainFrame>(m_profile);
    }
    void TearDown() override
    {
        // The frame goes before the profile file is removed, so nothing it does while closing can
        // leave a file behind for the next test.
        m_frame.reset();
        QFile::remove(m_profile.FileName());
    }
    // Puts a logger file with the given bytes into m_files and returns its path. The same name
    // written twice in one test replaces the first file.
    QString Export(const char* name, const QByteArray& bytes)
    {
        const QString path = m_files.filePath(QString::fromLatin1(name));
        Write(path, bytes);
        return path;
    }

    ProfileStore m_profile;
    // The outdoor station's data folder, the target of the imports, and the place of the files to
    // import. QTemporaryDir deletes each one with the fixture.
    QTemporaryDir m_station, m_indoor, m_files;
    QString m_exportPath;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(ImportWindow, TheItemsFollowTheOtherExtrasBeforeTheExitSeparator)
{
    QMenu* file = m_frame->menuBar()->actions().constFirst()->menu();
    ASSERT_NE(file, nullptr);
    QStringList texts;
    // Separators become "--", so one list comparison checks the items and the lines between them.
    for (const QAction* action : file->actions())
        texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
    const qsizetype at = texts.indexOf(QStringLiteral("他のロガーから取り込む..."));
    // At least 1, not 0: this catches the -1 of a missing item and also makes the look at `at - 1`
    // valid.
    ASSERT_GE(at, 1);
    EXPECT_EQ(texts[at - 1], QStringLiteral("年の統計..."));
    // mid runs to the end of the menu, so an extra item after these three fails as well.
    EXPECT_EQ(texts.mid(at + 1),
              (QStringList{QStringLiteral("取り込みを元に戻す"), QStringLiteral("--"),
                           QStringLiteral("アプリケーションの終了(&X)")}));
}

TEST_F(ImportWindow, ThePreviewShowsEachValueBesideTheValueItBecomesAndTheFindingsInJapanese)
{
    CImportDlg dialog;
    QPushButton* ok = Button(dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(ok->text(), QStringLiteral("取り込む"));
    EXPECT_EQ(Button(dialog, QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    dialog.SetFile(m_exportPath);
    EXPECT_FALSE(ok->isEnabled()) << "no folder yet";
    dialog.SetFolder(m_indoor.path());
    ASSERT_TRUE(Settled(dialog));
    EXPECT_TRUE(ok->isEnabled());
    // The two rows of kExport lie on two days, which makes 2 minutes in 2 files, and m_indoor is
    // still empty, which makes 0 minutes already there.
    const QString findings = dialog.findings();
    for (const char* line :
         {"文字コード: シフト JIS (CP932)", "見出し: 1 行目", "時刻: 1 列目「日時」",
          "温度: 2 列目「温度(℃)」 ℃", "湿度: 3 列目「湿度(%)」 %", "気圧: なし",
          "時刻の形式: 年・月・日 時:分  例: 2024/03/04 9:05", "行: 2 行を読めます",
          "期間: 2024/03/04 〜 2024/03/05",
          "書き込む分: 2 分のうち 2 分を 2 個のファイルへ (0 分はフォルダに既にあり)"})
        EXPECT_TRUE(findings.contains(QString::fromUtf8(line))) << line << "\n"
                                                                << findings.toStdString();
    // No line of the command line's English findings.
    EXPECT_FALSE(findings.contains(QRegularExpression(QStringLiteral("[a-z]+: "))))
        << findings.toStdString();

    // A reference to the dialog's own table, so the checks further down see it change with each
    // new reading.
    const QTableWidget& preview = dialog.preview();
    // The line number comes first, then two columns for each quantity in use: the value as found
    // and the value to be written. The file has no pressure, so there are seven captions and not
    // nine.
    EXPECT_EQ(Captions(preview),
              (QStringList{
                  QStringLiteral("行"), QStringLiteral("1: 日時\n元の値"),
                  QStringLiteral("日時\n書き込む値"), QStringLiteral("2: 温度(℃)\n元の値 (℃)"),
                  QStringLiteral("温度 (℃)\n書き込む値"), QStringLiteral("3: 湿度(%)\n元の値 (%)"),
                  QStringLiteral("湿度 (%)\n書き込む値")}));
    ASSERT_EQ(preview.rowCount(), 2);
    EXPECT_EQ(preview.item(1, 0)->text(), QStringLiteral("3"));
    EXPECT_EQ(preview.item(1, 1)->text(), QStringLiteral("2024/03/05 0:00"));
    EXPECT_EQ(preview.item(1, 2)->text(), QStringLiteral("2024/03/05 0:00"));
    // The column as found keeps the file's own text, "20.0", while the next one shows the number
    // as it will be written, "20".
    EXPECT_EQ(preview.item(1, 3)->text(), QStringLiteral("20.0"));
    EXPECT_EQ(preview.item(1, 4)->text(), QStringLiteral("20"));
    // Nothing is written before OK.
    EXPECT_TRUE(QDir(m_indoor.path()).entryList(QDir::Files).isEmpty());

    // Read in another encoding, the header is no longer 温度(℃).
    EXPECT_EQ(dialog.encodingChoice().currentText(), QStringLiteral("自動 (シフト JIS (CP932))"));
    Pick(dialog, &dialog.encodingChoice(), QStringLiteral("Latin-1"));
    // Row 1 of the choices is the file's second column, and its cell 1 holds the heading as
    // decoded.
    EXPECT_NE(dialog.columnChoices().item(1, 1)->text(), QStringLiteral("温度(℃)"));
    Pick(dialog, &dialog.encodingChoice(), QStringLiteral("シフト JIS (CP932)"));
    EXPECT_EQ(dialog.columnChoices().item(1, 1)->text(), QStringLiteral("温度(℃)"));

    // The folder is still set here, so it is the missing file alone that turns OK off. The checks
    // follow without a wait: the refusal must be in place when SetFile returns, and the old
    // findings and rows must be gone.
    dialog.SetFile(m_files.filePath(QStringLiteral("missing.csv")));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(dialog.message().startsWith(QStringLiteral("ファイルがありません: ")));
    EXPECT_TRUE(dialog.findings().isEmpty());
    EXPECT_EQ(preview.rowCount(), 0);
}

TEST_F(ImportWindow, ThePreviewFindsTheRowsBelowATitleAndShowsTheLinesItCannotRead)
{
    CImportDlg dialog;
    dialog.SetFile(Export("titled.csv", "Logger 7 - office\n\ntime,temp,rh\n"
                                        "2024-03-04 09:05,21.5,45\n2024-03-04 09:06,n/a,x\n"
                                        "2024-03-04 09:07,21.7,47\n"));
    ASSERT_TRUE(Settled(dialog));
    const QTableWidget& preview = dialog.preview();
    ASSERT_EQ(preview.rowCount(), 3);
    EXPECT_EQ(preview.item(0, 0)->text(), QStringLiteral("4"));
    EXPECT_EQ(PreviewCell(dialog, 0, QStringLiteral("温度 (℃)")), QStringLiteral("21.5"));
    EXPECT_EQ(PreviewCell(dialog, 1, QStringLiteral("日時\n")), QStringLiteral("(読めません)"));
    EXPECT_EQ(PreviewCell(dialog, 2, QStringLiteral("湿度 (%)")), QStringLiteral("47"));
}

// Each choice of the dialog changes what the preview says will be written.
TEST_F(ImportWindow, TheChoicesChangeTheValuesToBeWritten)
{
    // The headings name no unit, so 68 is first taken as ℃, and x matches no quantity, so it is
    // left unused.
    const QString plain = Export("plain.csv", "time,temp,x\n2024-03-04 09:05,68,30.1\n"
                                              "2024-03-04 09:06,69.8,29.5\n");
    // One choice and its effect on the first row: the cell under `caption` must read `before`
    // after the first dry run and `after` once `choose` has run.
    struct Case
    {
        const char* name;
        QString file;
        std::function<void(CImportDlg&)> choose;
        QString caption; // of the preview's column
        QString before;  // its first cell as found
        QString after;   // and as chosen
    };
    // Worked values: 68 ℉ is (68 - 32) × 5 / 9 = 20 ℃, and 30.1 inHg × 33.8639 is about 1019.3
    // hPa. 03/04/2024 fits both orders, so no time can be written until one is picked: day first
    // makes it 3 April, month first 4 March.
    const Case cases[] = {
        {"a °F column read as °F", plain,
         [](CImportDlg& d) { Pick(d, Choice(d, 1, CImportDlg::kColumnUnit), QStringLiteral("℉")); },
         QStringLiteral("温度 (℃)"), QStringLiteral("68"), QStringLiteral("20")},
        {"an unused column read as pressure in inHg", plain,
         [](CImportDlg& d) {
             // The meaning is picked before the unit, since a unit such as inHg belongs to a
             // pressure. The box is looked up again for the second pick, so this holds even if the
             // first one rebuilt the table's widgets.
             Pick(d, Choice(d, 2, CImportDlg::kColumnMeaning), QStringLiteral("気圧"));
             Pick(d, Choice(d, 2, CImportDlg::kColumnUnit), QStringLiteral("inHg"));
         },
         QStringLiteral("気圧 (hPa)"), QStringLiteral("(no column 気圧 (hPa))"),
         QStringLiteral("1019.3")},
        {"temperature moved to another column", plain,
         [](CImportDlg& d) {
             // 温度 was on the second column until now. The written column must follow to the third,
             // whose first value is 30.1, with no conversion.
             Pick(d, Choice(d, 2, CImportDlg::kColumnMeaning), QStringLiteral("温度"));
         },
         QStringLiteral("温度 (℃)"), QStringLiteral("68"), QStringLiteral("30.1")},
        {"day first", Export("ambiguous.csv", "time,temp\n03/04/2024 9:05,21\n"),
         [](CImportDlg& d) { Pick(d, &d.dateOrderChoice(), QStringLiteral("日/月/年")); },
         QStringLiteral("日時\n書き込む値"), QStringLiteral("(no column 日時\n書き込む値)"),
         QStringLiteral("2024/04/03 9:05")},
        {"month first", Export("ambiguous.csv", "time,temp\n03/04/2024 9:05,21\n"),
         [](CImportDlg& d) { Pick(d, &d.dateOrderChoice(), QStringLiteral("月/日/年")); },
         QStringLiteral("日時\n書き込む値"), QStringLiteral("(no column 日時\n書き込む値)"),
         QStringLiteral("2024/03/04 9:05")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so that no choice carries over into the next one.
        CImportDlg dialog;
        dialog.SetFile(c.file);
        ASSERT_TRUE(Settled(dialog));
        EXPECT_EQ(PreviewCell(dialog, 0, c.caption), c.before);
        c.choose(dialog);
        EXPECT_EQ(PreviewCell(dialog, 0, c.caption), c.after)
            << Captions(dialog.preview()).join(QLatin1Char('|')).toStdString() << "\n"
            << dialog.message().toStdString();
    }
}

TEST_F(ImportWindow, TheImportWritesWhatTheChoicesSay)
{
    CImportDlg dialog;
    dialog.SetFile(Export("f.csv", "time,temp\n2024-03-04 09:05,68\n"));
    dialog.SetFolder(m_indoor.path());
    ASSERT_TRUE(Settled(dialog));
    Pick(dialog, Choice(dialog, 1, CImportDlg::kColumnUnit), QStringLiteral("℉"));
    EXPECT_TRUE(dialog.findings().contains(QStringLiteral("温度: 2 列目「temp」 ℉ → ℃ に換算")))
        << dialog.findings().toStdString();
    // Starts the import on the worker and returns while it may still be running, so the result is
    // read after the wait below.
    dialog.accept();
    ASSERT_TRUE(Settled(dialog));
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << dialog.message().toStdString();
    // A line of a day file is time, temperature, humidity, pressure. The file has just a
    // temperature, so the last two fields stay empty, and 68 ℉ is written as 20.
    EXPECT_EQ(Contents(m_indoor.filePath(QStringLiteral("vantrel20240304.csv"))),
              QByteArray("9:05:00,20,,\r\n"));
}

TEST_F(ImportWindow, AFileOfSeveralStationsOffersThemAndImportsTheOneChosen)
{
    CImportDlg dialog;
    dialog.SetFile(Export("stations.csv", "time,origin,temp,humid,pressure\n"
                                          "2024-03-04 09:05,EWR,20.5,40,1000\n"
                                          "2024-03-04 09:05,JFK,21.5,45,1001\n"));
    dialog.SetFolder(m_indoor.path());
    ASSERT_TRUE(Settled(dialog));
    EXPECT_TRUE(dialog.message().contains(QStringLiteral("複数の観測所 (EWR, JFK)")))
        << dialog.message().toStdString();
    // The dialog is not shown in this test, so isVisible would be false for each of its parts.
    // isVisibleTo asks whether the box would appear together with the dialog.
    EXPECT_TRUE(dialog.stationChoice().isVisibleTo(&dialog));
    Pick(dialog, &dialog.stationChoice(), QStringLiteral("JFK"));
    EXPECT_TRUE(dialog.findings().contains(QStringLiteral("観測所: JFK")))
        << dialog.findings().toStdString();
    dialog.accept();
    ASSERT_TRUE(Settled(dialog));
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << dialog.message().toStdString();
    // Both stations have a reading at 9:05, so one line with JFK's values shows that EWR's row was
    // left out and not merged.
    EXPECT_EQ(Contents(m_indoor.filePath(QStringLiteral("vantrel20240304.csv"))),
              QByteArray("9:05:00,21.5,45,1001\r\n"));
}

TEST_F(ImportWindow, AFolderThatIsNotThereIsOfferedToBeMade)
{
    CImportDlg dialog;
    QString asked;
    bool answer = false;
    // Stands in for the question to the user. It captures `answer` by reference, so setting that
    // variable later changes the reply without a new hook.
    dialog.m_askCreateFolder = [&](QWidget*, const QString& text) {
        asked = text;
        return answer;
    };
    dialog.SetFile(m_exportPath);
    // With the dry run over, the state of OK below depends on the folder text alone.
    ASSERT_TRUE(Settled(dialog));
    QPushButton* ok = Button(dialog, QDialogButtonBox::Ok);
    auto* folderEdit = dialog.findChild<QLineEdit*>(QStringLiteral("folder"));
    ASSERT_NE(folderEdit, nullptr);
    // OK follows the text at every key, before the field is left.
    const QString folder = m_indoor.filePath(QStringLiteral("new/indoor"));
    QTest::keyClicks(folderEdit, folder.left(1));
    EXPECT_TRUE(ok->isEnabled());
    folderEdit->clear();
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(folderEdit, folder);
    EXPECT_TRUE(ok->isEnabled());

    dialog.accept();
    EXPECT_TRUE(asked.contains(QDir::toNativeSeparators(folder)));
    EXPECT_TRUE(asked.endsWith(QStringLiteral("作りますか?")));
    // A refusal must end accept before the worker starts: nothing runs and no folder is made.
    EXPECT_FALSE(dialog.importing());
    EXPECT_FALSE(QFileInfo::exists(folder)) << "answered no";

    answer = true;
    dialog.accept();
    ASSERT_TRUE(Settled(dialog));
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << dialog.message().toStdString();
    // Both levels of new/indoor had to be made. entryList sorts by name by default, so the days
    // come in order.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{QStringLiteral("vantrel20240304.csv"),
                           QStringLiteral("vantrel20240305.csv")}));
}

// The import runs on its own thread: the window's event loop goes on while it works (the
// progress bar follows it, キャンセル is clicked through the loop), and a cancelled import
// leaves the folder as it was.
TEST_F(ImportWindow, TheImportRunsBesideALiveWindowAndCancelLeavesTheFolderAsItWas)
{
    const QString day = m_indoor.filePath(QStringLiteral("vantrel20240304.csv"));
    // The folder already has this day at 8:00, and the export has the same day at 9:05. An import
    // that went through would change this file, so its bytes show whether the cancel held.
    Write(day, "8:00:00,1,2,\r\n");
    CImportDlg dialog;
    std::atomic<bool> held{false};
    // Set before SetFile, because that already starts a dry run on the worker. Dry runs pass
    // straight through, and the real import waits before RunImport, so the cancel comes before any
    // writing.
    dialog.worker().m_run = [&held](const ImportJob& job, ImportControl& control) {
        if (!job.dryRun) {
            control.permille = 400;
            held = true;
            // Held until the window asks it to stop, as a long file would hold it.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            // The time limit keeps the worker from waiting for good if the cancel does not reach
            // it.
            while (!control.cancelled && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return RunImport(job.path, job.folder, job.overrides, job.dryRun, &control);
    };
    dialog.SetFile(m_exportPath);
    dialog.SetFolder(m_indoor.path());
    ASSERT_TRUE(Settled(dialog));

    dialog.accept();
    EXPECT_TRUE(dialog.importing());
    const auto* progress = dialog.findChild<QProgressBar*>();
    // The bar counts in thousandths, so permille 400 shows as 400. The wait runs the event loop,
    // without which the bar could not move.
    ASSERT_TRUE(SpinUntil([&] { return progress->value() == 400; }))
        << "the progress bar did not follow the import";
    EXPECT_TRUE(held);
    // While the import runs, OK and the file field are off, so no second import can start and the
    // file cannot be swapped.
    EXPECT_FALSE(Button(dialog, QDialogButtonBox::Ok)->isEnabled());
    EXPECT_FALSE(dialog.findChild<QLineEdit*>(QStringLiteral("file"))->isEnabled());
    QPushButton* cancel = Button(dialog, QDialogButtonBox::Cancel);
    // Queued and not clicked directly: the click happens inside the loop that Settled runs, which
    // shows that the window still takes input during the import.
    QTimer::singleShot(0, cancel, &QPushButton::click);
    ASSERT_TRUE(Settled(dialog));

    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.importing());
    EXPECT_EQ(dialog.message(),
              QStringLiteral("取り込みを取り消しました。フォルダは元のままです。"));
    // Hidden files are listed too, so a temporary file left by the cancelled import would fail
    // here.
    EXPECT_EQ(QDir(m_indoor.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("vantrel20240304.csv")});
    EXPECT_EQ(Contents(day), QByteArray("8:00:00,1,2,\r\n"));
    // The dialog stays usable after a cancel: OK is on again for another try.
    EXPECT_TRUE(Button(dialog, QDialogButtonBox::Ok)->isEnabled());
}

// キャンセル that comes once the files are being written cannot stop them: the result says
// so, with what was written.
TEST_F(ImportWindow, ACancelAfterTheWritingBeganSaysTheImportWentThrough)
{
    ImportCommands& commands = m_frame->m_import;
    // Takes the place of running the dialog for the user: it drives the dialog that the command
    // made and returns its result, from which the command goes on.
    commands.m_runImportDlg = [&](CImportDlg& dialog) {
        std::atomic<bool> written{false};
        dialog.worker().m_run = [&written](const ImportJob& job, ImportControl& control) {
            // The order is the reverse of the test before: RunImport finishes first and the worker
            // then waits for the cancel, which therefore comes after the files are written.
            ImportRun run = RunImport(job.path, job.folder, job.overrides, job.dryRun, &control);
            written = !job.dryRun;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!job.dryRun && !control.cancelled && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return run;
        };
        dialog.SetFile(m_exportPath);
        dialog.SetFolder(m_indoor.path());
        // EXPECT and not ASSERT inside this lambda: a failing ASSERT returns without a value,
        // which does not compile in a function that returns one.
        EXPECT_TRUE(Settled(dialog));
        dialog.accept();
        EXPECT_TRUE(SpinUntil([&] { return written.load(); }));
        Button(dialog, QDialogButtonBox::Cancel)->click();
        EXPECT_TRUE(Settled(dialog));
        return dialog.result();
    };
    QString asked;
    commands.m_askOpenFolder = [&](QWidget*, const QString& text) {
        asked = text;
        return false;
    };
    // The dialog hook and the question both run inside trigger, so `asked` is filled when it
    // returns.
    commands.importAction()->trigger();
    EXPECT_TRUE(asked.startsWith(QStringLiteral(
        "キャンセルしたときには書き込みが始まっていたので、取り込みは最後まで済みました。\n"
        "2 行を読み、2 分のデータを 2 個のファイルに書き込みました")))
        << asked.toStdString();
    EXPECT_EQ(QDir(m_indoor.path()).entryList(QDir::Files).size(), 2);
}

// At its smallest size every part of the dialog keeps a place of its own: no button over a
// table, with all the findings of a file or a long refusal under the tables.
TEST_F(ImportWindow, AtItsSmallestSizeNoPartOfTheDialogCoversAnother)
{
    // Thirteen columns and a time that cannot be read give the long refusal. The fixture's export
    // gives the other tall case, a full list of findings.
    const QString refused = Export("many.csv", "when,a,b,c,d,e,f,g,h,i,j,k,temp\n"
                                               "soon,1,2,3,4,5,6,7,8,9,10,11,21.5\n");
    for (const QString& file : {m_exportPath, refused}) {
        SCOPED_TRACE(file.toStdString());
        CImportDlg dialog;
        dialog.SetFile(file);
        dialog.SetFolder(m_indoor.path());
        ASSERT_TRUE(Settled(dialog));
        EXPECT_TRUE(file == refused ? dialog.message().startsWith(
                                          QStringLiteral("このファイルは取り込めません。"))
                                    : dialog.findings().count(QLatin1Char('\n')) >= 10);
        dialog.show();
        // The dialog is shown first, as hidden widgets would be skipped below. The events are then
        // run so that the layout has placed the parts for the new size before they are measured.
        dialog.resize(dialog.minimumSize());
        QCoreApplication::processEvents();
        EXPECT_LE(dialog.width(), 800);
        EXPECT_LE(dialog.height(), 600);

        // The dialog's own parts: what lies inside a table or the button box moves with it.
        const auto inside = [&](QWidget* w) {
            for (QWidget* p = w->parentWidget(); p && p != &dialog; p = p->parentWidget())
                if (qobject_cast<QTableWidget*>(p) || qobject_cast<QDialogButtonBox*>(p))
                    return true;
            return false;
        };
        QList<QWidget*> parts;
        for (QWidget* w : dialog.findChildren<QWidget*>()) {
            if (!w->isVisible() || inside(w))
                continue;
            // Plain containers are left out, since they cover their own children by nature and
            // would fail the check for overlap.
            if (qobject_cast<QTableWidget*>(w) || qobject_cast<QDialogButtonBox*>(w) ||
                qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                qobject_cast<QLabel*>(w))
                parts << w;
        }
        // Without this, a search that found nothing would let the loops below pass unnoticed.
        ASSERT_GE(parts.size(), 10);
        // Parts may have different parents, so their places are compared in the dialog's own
        // coordinates.
        const auto place = [&](QWidget* w) {
            return QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size());
        };
        for (QWidget* a : parts) {
            EXPECT_TRUE(dialog.rect().contains(place(a))) << a->metaObject()->className();
            for (QWidget* b : parts) {
                if (a != b) {
                    // Neighbours that just touch share no pixel, and QRect does not count them as
                    // intersecting.
                    EXPECT_FALSE(place(a).intersects(place(b)))
                        << a->metaObject()->className() << " over " << b->metaObject()->className();
                }
            }
        }
    }
}

TEST_F(ImportWindow, OkImportsAndOffersToOpenTheFolderForThisRun)
{
    ImportCommands& commands = m_frame->m_import;
    commands.m_runImportDlg = [&](CImportDlg& dialog) {
        dialog.SetFile(m_exportPath);
        dialog.SetFolder(m_indoor.path());
        // No wait after SetFolder: OK may come while the dry run is still going, and the import
        // must happen all the same.
        dialog.accept();
        EXPECT_TRUE(Settled(dialog));
        return dialog.result();
    };
    QString asked;
    commands.m_askOpenFolder = [&](QWidget*, const QString& text) {
        asked = text;
        return true;
    };
    commands.importAction()->trigger();
    EXPECT_EQ(Contents(m_indoor.filePath(QStringLiteral("vantrel20240304.csv"))),
              QByteArray("9:05:00,21.5,45,\r\n"));
    // Midnight opens the new day, so 2024/03/05 0:00 goes into the file of the 5th and not at the
    // end of the 4th.
    EXPECT_EQ(Contents(m_indoor.filePath(QStringLiteral("vantrel20240305.csv"))),
              QByteArray("0:00:00,20,50,\r\n"));
    EXPECT_EQ(asked, QStringLiteral("2 行を読み、2 分のデータを 2 個のファイルに書き込みました "
                                    "(既にあった分 0、読めなかった行 0)。\n\n"
                                    "取り込んだフォルダを開きますか?"));
    // After a yes the frame shows the imported folder, at the later of its two days, while the
    // profile still names m_station: the change lasts for this run.
    EXPECT_EQ(m_frame->m_dataFolder, m_indoor.path());
    EXPECT_EQ(m_frame->m_firstDate, MakeDate(2024, 3, 5));
    EXPECT_EQ(m_profile.GetProfileString(kDataFolder), m_station.path());
}

TEST_F(ImportWindow, TheLastImportIsUndoneFromTheFileMenu)
{
    ImportCommands& commands = m_frame->m_import;
    commands.m_runImportDlg = [&](CImportDlg& dialog) {
        dialog.SetFile(m_exportPath);
        dialog.SetFolder(m_indoor.path());
        dialog.accept();
        EXPECT_TRUE(Settled(dialog));
        return dialog.result();
    };
    commands.m_askOpenFolder = [](QWidget*, const QString&) { return true; };
    commands.importAction()->trigger();
    // These two checks come first, because the later ones for missing files would also pass if the
    // import had written nothing.
    ASSERT_EQ(m_frame->m_dataFolder, m_indoor.path());
    ASSERT_TRUE(QFile::exists(m_indoor.filePath(QStringLiteral("vantrel20240304.csv"))));

    QString asked, told;
    commands.m_askUndo = [&](QWidget*, const QString& text) {
        asked = text;
        return true;
    };
    commands.m_tell = [&](QWidget*, const QString& text) { told = text; };
    commands.undoImportAction()->trigger();
    EXPECT_TRUE(asked.contains(QStringLiteral("最後の取り込みを取り消し"))) << asked.toStdString();
    // Both files were made by the import, so undoing it removes them instead of bringing back an
    // older content.
    EXPECT_FALSE(QFile::exists(m_indoor.filePath(QStringLiteral("vantrel20240304.csv"))))
        << told.toStdString();
    EXPECT_FALSE(QFile::exists(m_indoor.filePath(QStringLiteral("vantrel20240305.csv"))));
    // The undo is used up by the first call, so the second has nothing to take back and says so
    // through m_tell.
    commands.undoImportAction()->trigger();
    EXPECT_EQ(told, QStringLiteral("取り消せる取り込みはありません。"));
}

// An indoor logger's export into the outdoor station's folder: the minutes both have differ by
// far more than one logger's would, and the window asks before it writes anything.
TEST_F(ImportWindow, AnExportUnlikeTheFolderAtTheSameMinutesIsAskedAbout)
{
    QByteArray there, export_("time,temp,humid\n");
    for (int m = 0; m < 20; ++m) {
        // Minutes 9:10 to 9:29, twenty in all. The folder has 10.5 ℃ and 80 % where the export has
        // 22.5 ℃ and 40 %. Starting at 10 keeps the minute at two digits.
        there += QByteArray::number(9) + ':' + QByteArray::number(10 + m) + ":00,10.5,80,\r\n";
        export_ += "2024-03-04 09:" + QByteArray::number(10 + m) + ",22.5,40\n";
    }
    // One minute the folder lacks, so the import would have something to add. A no must keep this
    // one out as well.
    export_ += "2024-03-04 10:30,22.5,40\n";
    const QString day = m_indoor.filePath(QStringLiteral("vantrel20240304.csv"));
    Write(day, there);
    CImportDlg dialog;
    QString asked;
    dialog.m_askOverlap = [&](QWidget*, const QString& text) {
        asked = text;
        return false;
    };
    dialog.SetFile(Export("indoor.csv", export_));
    dialog.SetFolder(m_indoor.path());
    ASSERT_TRUE(Settled(dialog));
    dialog.accept();
    ASSERT_TRUE(Settled(dialog));
    EXPECT_TRUE(asked.contains(QStringLiteral("既にある 20 分のうち 20 分で、値が大きく違い")))
        << asked.toStdString();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The comparison is with the whole file, so it also shows that 10:30 was not added.
    EXPECT_EQ(Contents(day), there);
}

// Cool days first: the head's temperatures could be °C, the whole file's cannot, and the
// preview shows what the import will write.
TEST_F(ImportWindow, ThePreviewFollowsTheUnitTheWholeFileDecided)
{
    QByteArray bytes("time,temp\n");
    // One reading a minute for 8000 minutes, from 1 March to 13:19 on 6 March. The first 4000 read
    // 50, which could be either unit, and the rest 95, which no weather reaches in ℃.
    for (int i = 0; i < 8000; ++i)
        bytes += QStringLiteral("2024-03-%1 %2:%3,%4\n")
                     .arg(1 + i / 1440, 2, 10, QLatin1Char('0'))
                     .arg(i % 1440 / 60, 2, 10, QLatin1Char('0'))
                     .arg(i % 60, 2, 10, QLatin1Char('0'))
                     .arg(i < 4000 ? 50 : 95)
                     .toLatin1();
    CImportDlg dialog;
    dialog.SetFile(Export("fahrenheit.csv", bytes));
    dialog.SetFolder(m_indoor.path());
    ASSERT_TRUE(Settled(dialog));
    EXPECT_TRUE(dialog.findings().contains(QStringLiteral("℉ とみなしました")))
        << dialog.findings().toStdString();
    // The first row is one of the cool ones: (50 - 32) × 5 / 9 = 10. A preview that judged the
    // unit by the first rows alone could show 50 here.
    EXPECT_EQ(PreviewCell(dialog, 0, QStringLiteral("温度 (℃)")), QStringLiteral("10"));
}

} // namespace
