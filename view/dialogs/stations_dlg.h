#pragma once

#include "stations.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;

// 重ねて表示するフォルダ: the other loggers' folders shown with the main one. A row per station
// in the legend's order, the main folder first (its name can be changed here; its folder and
// altitude are the data folder and 標高). Up to seven folders are added with the folder
// picker, removed and moved up or down; the edits under the list rename the selected row and
// give it an altitude of its own. The caller sets the members before showing the dialog and
// reads m_mainName and m_stations after OK.
class CStationsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CStationsDlg(QWidget* parent = nullptr);

    QString m_mainFolder;
    int m_mainAltitude = 0;
    // Empty names stand for the folder's own, empty altitudes for the main station's.
    QString m_mainName;
    std::vector<Station> m_stations;

    // Asks for a folder starting at `current`; an empty result means cancelled. The folder
    // picker by default, tests answer it.
    std::function<QString(QWidget* parent, const QString& title, const QString& current)>
        m_chooseFolder;
    // Shows why something was refused; a warning box by default, tests capture the text.
    std::function<void(const QString& text)> m_showMessage;

    // OK: takes every row when each name has at most 64 characters and each altitude is empty
    // or an integer from 0 to 3333; otherwise says why and stays open on that cell.
    void accept() override;

    void OnAdd();
    void OnRemove();
    // -1 up, +1 down: the current row changes places with its neighbour.
    void OnMove(int direction);

    QTableWidget* table() const { return m_table; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* upButton() const { return m_up; }
    QPushButton* downButton() const { return m_down; }
    QLineEdit* nameEdit() const { return m_nameEdit; }
    QLineEdit* altitudeEdit() const { return m_altitudeEdit; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    static constexpr int kNameColumn = 0;
    static constexpr int kFolderColumn = 1;
    static constexpr int kAltitudeColumn = 2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill();
    void AddRow(const Station& station);
    // The edits show the current row, and the buttons what may be done with it.
    void ShowCurrentRow();
    void SetCell(int column, const QString& text);
    void Refuse(int row, QLineEdit* edit, const QString& text);

    QTableWidget* m_table;
    QLineEdit* m_nameEdit;
    QLineEdit* m_altitudeEdit;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_up;
    QPushButton* m_down;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
