/*
 * Drives the station list dialog through its buttons, edits and table and checks what OK hands
 * back. Each test fills m_stations before show(), then acts by clicks, typing or direct calls of
 * OnAdd() and accept(). Row 0 is the main folder, so row n of the table is m_stations[n - 1] when
 * the dialog opens. Two hooks stand in for the folder picker and the message box, so no test waits
 * on a modal window. Edits stay in the dialog until accept() writes them to m_mainName and
 * m_stations.
 */
#include "station_setting.h"
#include "stations_dlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace {

// item() gives null for a cell that holds no item, so the row must exist; the tests assert
// rowCount() before they read cells.
QString Text(const QTableWidget& table, int row, int column)
{
    return table.item(row, column)->text();
}

// Replaces an edit's text as typing or pasting does (QTest types ASCII only).
void Type(QLineEdit* edit, const QString& text)
{
    // With everything selected, insert() replaces the old text instead of adding to it. It also
    // honours the edit's maximum length, which the long name test relies on.
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        edit->insert(text);
}

// The edits and buttons follow the current row, so this decides which row later typing, moving or
// removing acts on.
void Select(CStationsDlg& dialog, int row)
{
    dialog.table()->setCurrentCell(row, CStationsDlg::kNameColumn);
}

// A dialog over the main folder /data/outside at 173 m, whose folder picker answers from a
// queue and whose messages are kept.
class StationsDialog : public ::testing::Test
{
protected:
    StationsDialog()
    {
        m_dialog.m_mainFolder = QStringLiteral("/data/outside");
        m_dialog.m_mainAltitude = 173;
        m_dialog.m_chooseFolder = [this](QWidget*, const QString&, const QString& current) {
            // Recorded before the queue is looked at, so the size of m_starts is the number of
            // pickers opened, cancelled ones included.
            m_starts.push_back(current);
            if (m_answers.empty())
                return QString();
            // Copied out first, because pop_front() destroys the element that front() refers to.
            const QString answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        };
        m_dialog.m_showMessage = [this](const QString& text) { m_messages.push_back(text); };
    }

    CStationsDlg m_dialog;
    std::deque<QString> m_answers;
    std::vector<QString> m_starts;
    std::vector<QString> m_messages;
};

TEST_F(StationsDialog, ListsTheMainFolderFirstThenTheStationsInOrder)
{
    // One station with neither name nor altitude and one with both, so that each fallback can be
    // told from a set value.
    m_dialog.m_stations = {{QStringLiteral("/data/inside"), QString(), std::nullopt},
                           {QStringLiteral("/data/hut"), QStringLiteral("小屋"), 1200}};
    m_dialog.show();
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("重ねて表示するフォルダ"));
    const QTableWidget& table = *m_dialog.table();
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(Text(table, 0, CStationsDlg::kNameColumn), QStringLiteral("outside"));
    EXPECT_EQ(Text(table, 0, CStationsDlg::kFolderColumn), QStringLiteral("/data/outside"));
    EXPECT_EQ(Text(table, 0, CStationsDlg::kAltitudeColumn), QStringLiteral("173"));
    // A station without a name is listed under the last part of its path: /data/inside gives
    // inside.
    EXPECT_EQ(Text(table, 1, CStationsDlg::kNameColumn), QStringLiteral("inside"));
    // The table leaves a missing altitude blank; the main folder's 173 appears only as the edit's
    // placeholder, checked further down.
    EXPECT_EQ(Text(table, 1, CStationsDlg::kAltitudeColumn), QString());
    EXPECT_EQ(Text(table, 2, CStationsDlg::kNameColumn), QStringLiteral("小屋"));
    EXPECT_EQ(Text(table, 2, CStationsDlg::kAltitudeColumn), QStringLiteral("1200"));

    // Station 1 is named here, but neither moved, removed nor given an altitude.
    EXPECT_EQ(table.currentRow(), 0);
    EXPECT_TRUE(m_dialog.nameEdit()->isEnabled());
    EXPECT_FALSE(m_dialog.altitudeEdit()->isEnabled());
    EXPECT_EQ(m_dialog.altitudeEdit()->text(), QStringLiteral("173"));
    EXPECT_FALSE(m_dialog.removeButton()->isEnabled());
    EXPECT_FALSE(m_dialog.upButton()->isEnabled());
    EXPECT_FALSE(m_dialog.downButton()->isEnabled());
    Select(m_dialog, 1);
    EXPECT_TRUE(m_dialog.altitudeEdit()->isEnabled());
    EXPECT_TRUE(m_dialog.removeButton()->isEnabled());
    // Row 1 is the topmost station, and the main folder above it keeps row 0, so there is nowhere
    // to go up.
    EXPECT_FALSE(m_dialog.upButton()->isEnabled());
    EXPECT_TRUE(m_dialog.downButton()->isEnabled());
    // Emptied, a name is the folder's own again; an empty altitude is station 1's.
    Type(m_dialog.nameEdit(), QString());
    EXPECT_EQ(Text(table, 1, CStationsDlg::kNameColumn), QStringLiteral("inside"));
    EXPECT_EQ(m_dialog.nameEdit()->placeholderText(), QStringLiteral("inside"));
    EXPECT_EQ(m_dialog.altitudeEdit()->placeholderText(), QStringLiteral("173"));
    Select(m_dialog, 2);
    EXPECT_EQ(m_dialog.nameEdit()->text(), QStringLiteral("小屋"));
    EXPECT_EQ(m_dialog.altitudeEdit()->text(), QStringLiteral("1200"));
    EXPECT_TRUE(m_dialog.upButton()->isEnabled());
    EXPECT_FALSE(m_dialog.downButton()->isEnabled());
}

TEST_F(StationsDialog, AddsRenamesPlacesMovesAndRemovesThenOkGivesTheList)
{
    m_dialog.m_stations = {{QStringLiteral("/data/inside"), QString(), std::nullopt}};
    m_dialog.show();
    // Taken from the front, one for each click on the add button.
    m_answers = {QStringLiteral("/data/hut"), QStringLiteral("/data/cellar")};
    QTest::mouseClick(m_dialog.addButton(), Qt::LeftButton);
    QTest::mouseClick(m_dialog.addButton(), Qt::LeftButton);
    ASSERT_EQ(m_dialog.table()->rowCount(), 4);
    // The picker opens where the last folder of the list is.
    EXPECT_EQ(m_starts,
              (std::vector<QString>{QStringLiteral("/data/inside"), QStringLiteral("/data/hut")}));
    // The added row becomes the current one, so the typing below changes cellar without a
    // Select().
    EXPECT_EQ(m_dialog.table()->currentRow(), 3);
    EXPECT_EQ(m_dialog.nameEdit()->text(), QStringLiteral("cellar"));

    Type(m_dialog.nameEdit(), QStringLiteral("地下室"));
    // The blanks are dropped when OK reads the number: " 160 " ends as 160 in the list below.
    Type(m_dialog.altitudeEdit(), QStringLiteral(" 160 "));
    EXPECT_EQ(Text(*m_dialog.table(), 3, CStationsDlg::kNameColumn), QStringLiteral("地下室"));
    // The rows go from outside, inside, hut, cellar to outside, inside, cellar, hut, and the
    // selection moves along with cellar to row 2.
    QTest::mouseClick(m_dialog.upButton(), Qt::LeftButton); // cellar before hut
    EXPECT_EQ(m_dialog.table()->currentRow(), 2);
    Select(m_dialog, 1);
    QTest::mouseClick(m_dialog.removeButton(), Qt::LeftButton); // inside
    // The selection stays at the same index, which now holds cellar; hut has become row 2.
    EXPECT_EQ(m_dialog.table()->currentRow(), 1);
    Select(m_dialog, 0);
    // Row 0 is not a station, so its new name comes back in m_mainName and not in m_stations.
    Type(m_dialog.nameEdit(), QStringLiteral("庭"));
    Select(m_dialog, 2);
    Type(m_dialog.nameEdit(), QStringLiteral("hut")); // the folder's own name: none kept

    QTest::mouseClick(m_dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(m_dialog.m_mainName, QStringLiteral("庭"));
    EXPECT_EQ(m_dialog.m_stations,
              (std::vector<Station>{{QStringLiteral("/data/cellar"), QStringLiteral("地下室"), 160},
                                    {QStringLiteral("/data/hut"), QString(), std::nullopt}}));
}

TEST_F(StationsDialog, AFolderListedAlreadyOrNoneChosenAddsNoRow)
{
    m_dialog.m_stations = {{QStringLiteral("/data/inside"), QString(), std::nullopt}};
    m_dialog.show();
    // A trailing slash does not make another folder, and the main folder counts as listed too. The
    // empty third answer is a cancelled picker, which gives no message, hence two messages for
    // three calls.
    m_answers = {QStringLiteral("/data/inside/"), QStringLiteral("/data/outside"), QString()};
    for (int i = 0; i < 3; ++i)
        m_dialog.OnAdd();
    EXPECT_EQ(m_dialog.table()->rowCount(), 2);
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_TRUE(m_messages[0].startsWith(QStringLiteral("このフォルダはすでに一覧にあります。")));
    // The first duplicate is row 1 and the second row 0; the cancelled picker then leaves the
    // selection alone.
    EXPECT_EQ(m_dialog.table()->currentRow(), 0) << "the row of that folder is shown";
}

TEST_F(StationsDialog, SevenStationsAtMost)
{
    // The main folder counts towards the limit. With seven allowed, five stations and the main
    // folder fill six rows and leave room for exactly one more.
    for (int i = 0; i < kMaxStations - 2; ++i)
        m_dialog.m_stations.push_back({QStringLiteral("/data/%1").arg(i), QString(), {}});
    m_dialog.show();
    m_answers = {QStringLiteral("/data/six"), QStringLiteral("/data/seven")};
    EXPECT_TRUE(m_dialog.addButton()->isEnabled());
    m_dialog.OnAdd();
    EXPECT_EQ(m_dialog.table()->rowCount(), kMaxStations);
    EXPECT_FALSE(m_dialog.addButton()->isEnabled());
    // Called directly because a disabled button takes no click: OnAdd() has to keep the limit
    // itself, and before it opens the picker.
    m_dialog.OnAdd();
    EXPECT_EQ(m_dialog.table()->rowCount(), kMaxStations);
    EXPECT_EQ(m_starts.size(), 1u) << "no picker for an eighth";
    QTest::mouseClick(m_dialog.removeButton(), Qt::LeftButton);
    EXPECT_TRUE(m_dialog.addButton()->isEnabled());
}

struct AltitudeCase
{
    const char* typed;
    const char* refusal; // none when OK takes it
    // Read only when refusal is null.
    std::optional<int> altitude;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AltitudeCase. It lets a failing case show the typed text.
void PrintTo(const AltitudeCase& c, std::ostream* os)
{
    *os << '"' << c.typed << '"';
}

class StationAltitude : public StationsDialog, public ::testing::WithParamInterface<AltitudeCase>
{
};

TEST_P(StationAltitude, OkTakesAnEmptyOrWholeAltitudeElseStaysOpenOnIt)
{
    const AltitudeCase& c = GetParam();
    // Two different altitudes, so that a value written to the wrong station would show.
    m_dialog.m_stations = {{QStringLiteral("/data/a"), QString(), 5},
                           {QStringLiteral("/data/b"), QString(), 7}};
    m_dialog.show();
    Select(m_dialog, 2);
    Type(m_dialog.altitudeEdit(), QString::fromUtf8(c.typed));
    // Leaves the edited row before OK. The typed text must survive the change of row, and accept()
    // has to look through all rows, not just the current one.
    Select(m_dialog, 0);
    m_dialog.accept();
    if (c.refusal) {
        EXPECT_TRUE(m_dialog.isVisible());
        EXPECT_EQ(m_messages, std::vector<QString>{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(m_dialog.table()->currentRow(), 2);
        // The refused text is selected as a whole, so the next typing replaces it.
        EXPECT_EQ(m_dialog.altitudeEdit()->selectedText(), QString::fromUtf8(c.typed));
        // The old 7 is still there: a refused OK must leave the caller's list as it was.
        EXPECT_EQ(m_dialog.m_stations[1].altitude, 7) << "nothing taken";
        return;
    }
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    ASSERT_EQ(m_dialog.m_stations.size(), 2u);
    EXPECT_EQ(m_dialog.m_stations[0].altitude, 5);
    EXPECT_EQ(m_dialog.m_stations[1].altitude, c.altitude);
}

// Both limits are allowed, 0 and 3333, and their neighbours -1 and 3334 are refused with the
// range. Blank text means no altitude, not 0. The cases are named by index because typed text such
// as "12 m" is no valid test name.
INSTANTIATE_TEST_SUITE_P(
    Typed, StationAltitude,
    ::testing::Values(AltitudeCase{"", nullptr, std::nullopt},
                      AltitudeCase{"  ", nullptr, std::nullopt}, AltitudeCase{"0", nullptr, 0},
                      AltitudeCase{" 3333", nullptr, 3333},
                      AltitudeCase{"abc", "整数を入力してください。", {}},
                      AltitudeCase{"12 m", "整数を入力してください。", {}},
                      AltitudeCase{"3334", "0 から 3333 までの整数を入力してください。", {}},
                      AltitudeCase{"-1", "0 から 3333 までの整数を入力してください。", {}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(StationsDialog, ANameLongerThanTheLegendTakesIsRefused)
{
    const QString long65(kMaxStationNameLength + 1, QChar(u'名'));
    // Put in through m_stations because the edit would cut it to the limit, and accept() would
    // then never meet a name that is too long.
    m_dialog.m_stations = {{QStringLiteral("/data/a"), long65, std::nullopt}};
    m_dialog.show();
    m_dialog.accept();
    EXPECT_TRUE(m_dialog.isVisible());
    EXPECT_EQ(m_messages,
              std::vector<QString>{QStringLiteral("名前は 64 文字までにしてください。")});
    EXPECT_EQ(m_dialog.table()->currentRow(), 1);
    // The edit itself takes no more.
    Type(m_dialog.nameEdit(), long65);
    EXPECT_EQ(m_dialog.nameEdit()->text().size(), kMaxStationNameLength);
    m_dialog.accept();
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    // A name of exactly the maximum length passes, so the limit is inclusive.
    EXPECT_EQ(m_dialog.m_stations[0].name, long65.left(kMaxStationNameLength));
}

} // namespace
