#pragma once

#include <QDialog>

class QListWidget;

namespace zq::watchlist {

struct Viewer;

// Chooses the list's items and their order. Nothing is written before ＯＫ.
class frmDspSet final : public QDialog {
public:
    // Fails when the settings cannot be read: ＯＫ on empty lists would hide every item.
    frmDspSet(Viewer& viewer, QWidget* parent);

private:
    void layOut();
    QPushButton* makeButton(const QString& name, const QString& caption, const QString& tip,
                            void (frmDspSet::*action)());

    void add();
    void insert();
    void showItemAt(int position);
    void remove();
    void moveUp() { moveShownItem(-1); }
    void moveDown() { moveShownItem(+1); }
    void moveShownItem(int step);
    void save();

    Viewer& m_viewer;
    QListWidget* m_shown;
    QListWidget* m_hidden;
};

} // namespace zq::watchlist
