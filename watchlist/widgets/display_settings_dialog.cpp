/*
 * Lets the user move items between a hidden and a shown list and, on ＯＫ, hands the shown names in
 * row order to saveShownItems. The two list widgets hold the whole state of the edit: the
 * constructor fills them from the settings, each button or double click takes an item out of one
 * place and inserts it in another, and saving reads the names back from the rows. Moves go by the
 * selected row, so the helpers leave an entry selected for the next click wherever one remains.
 */
#include "watchlist/widgets/display_settings_dialog.h"

#include "platform/system/controls.h"
#include "watchlist/rules/display_settings.h"
#include "watchlist/rules/viewer.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zq::watchlist {
namespace {

// Not the current row: a list that takes the focus makes one current without selecting it.
int selectedRow(const QListWidget* list)
{
    // A QListWidget selects one entry at most by default, so the first selected item is the whole
    // selection. -1 stands for none.
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

void selectRow(QListWidget* list, int row)
{
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

// The selection stays in its place, or goes to the new last entry.
QListWidgetItem* takeSelected(QListWidget* list)
{
    // Needs a selected row, which showItemAt and remove test for first. Of five entries, taking
    // row 4 leaves four and selects row 3, while taking row 1 selects the entry that moved up into
    // row 1.
    const int row = selectedRow(list);
    QListWidgetItem* item = list->takeItem(row);
    selectRow(list, std::min(row, list->count() - 1));
    // takeItem has released the item from its list, so the caller owns it until it is inserted
    // again.
    return item;
}

void insertSelected(QListWidget* list, int row, QListWidgetItem* item)
{
    list->insertItem(row, item);
    selectRow(list, row);
}

QLayout* centredColumn(std::initializer_list<QWidget*> buttons)
{
    auto* column = new QVBoxLayout;
    column->addStretch();
    for (QWidget* button : buttons)
        column->addWidget(button);
    column->addStretch();
    return column;
}

} // namespace

frmDspSet::frmDspSet(Viewer& viewer, QWidget* parent)
    : QDialog(parent), m_viewer(viewer), m_shown(newControl<QListWidget>("List1", this)),
      m_hidden(newControl<QListWidget>("List2", this))
{
    setObjectName("frmDspSet");
    setWindowTitle("当日注目馬表示設定");
    layOut();

    // An exception from either query leaves the constructor, so no dialog with half its items can
    // be shown.
    m_shown->addItems(shownItemNames(viewer.dbAnalyze));
    m_hidden->addItems(hiddenItemNames(viewer.dbAnalyze));
    selectRow(m_shown, 0);
    selectRow(m_hidden, 0);
    connect(m_hidden, &QListWidget::doubleClicked, this, &frmDspSet::add);
    connect(m_shown, &QListWidget::doubleClicked, this, &frmDspSet::remove);
}

void frmDspSet::layOut()
{
    auto* frame = newControl<QGroupBox>("frmJouken");
    auto* lists = new QGridLayout(frame);
    lists->addWidget(newControl<QLabel>("Label1", "表示しない項目"), 0, 0);
    lists->addWidget(m_hidden, 1, 0);
    lists->addLayout(
        centredColumn(
            {makeButton("cmdAdd", "→（追加）", "選択した項目を最後に追加します", &frmDspSet::add),
             makeButton("cmdAddIns", "→（挿入）", "選択した項目を現在の青く表示されている行の前に挿入します",
                        &frmDspSet::insert),
             makeButton("cmdDel", "←（削除）", "現在青く表示されている行を削除します", &frmDspSet::remove)}),
        1, 1);
    lists->addWidget(newControl<QLabel>("Label2", "表示する項目"), 0, 2);
    lists->addWidget(m_shown, 1, 2);
    lists->addLayout(centredColumn({makeButton("cmdUp", "↑（表示順繰り上げ）", "表示する順序を１つ上にします",
                                               &frmDspSet::moveUp),
                                    makeButton("cmdDown", "↓（表示順繰り下げ）",
                                               "表示する順序を１つ下にします", &frmDspSet::moveDown)}),
                     1, 3);

    auto* answers = new QHBoxLayout;
    // Two buttons and two gaps with equal stretch, so each button gets about a quarter of the
    // width.
    answers->addWidget(makeButton("cmdOk", "ＯＫ", {}, &frmDspSet::save), 1);
    answers->addStretch(1);
    answers->addWidget(makeButton("cmdCan", "キャンセル", {}, &frmDspSet::reject), 1);
    answers->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(answers);

    // Room for the longest item name beside a scroll bar.
    const int em = fontMetrics().horizontalAdvance(u'全');
    for (QListWidget* list : {m_hidden, m_shown})
        list->setMinimumSize(13 * em, 12 * em);
    resize(minimumSizeHint());
}

QPushButton* frmDspSet::makeButton(const QString& name, const QString& caption, const QString& tip,
                                   void (frmDspSet::*action)())
{
    auto* button = newControl<QPushButton>(name, caption);
    button->setToolTip(tip);
    // Push buttons in a QDialog are auto-default otherwise, and Enter pressed in a list would
    // click one of them.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

void frmDspSet::add()
{
    showItemAt(m_shown->count());
}

void frmDspSet::insert()
{
    const int selected = selectedRow(m_shown);
    showItemAt(selected < 0 ? m_shown->count() : selected);
}

// Taking an item from the hidden list leaves the rows of the shown one alone, so the position that
// add or insert worked out still holds.
void frmDspSet::showItemAt(int position)
{
    if (selectedRow(m_hidden) >= 0)
        insertSelected(m_shown, position, takeSelected(m_hidden));
}

// The item goes to the end of the hidden list, not back to the place it once had there.
void frmDspSet::remove()
{
    if (selectedRow(m_shown) >= 0)
        m_hidden->addItem(takeSelected(m_shown));
}

void frmDspSet::moveShownItem(int step)
{
    const int from = selectedRow(m_shown);
    const int to = from + step;
    // The target row counts after the removal. In A B C D, moving B down gives from 1 and to 2:
    // taking B leaves A C D, and inserting at row 2 gives A C B D. At either end the move is
    // dropped.
    if (from >= 0 && to >= 0 && to < m_shown->count())
        insertSelected(m_shown, to, m_shown->takeItem(from));
}

void frmDspSet::save()
{
    QStringList names;
    for (int row = 0; row < m_shown->count(); ++row)
        names += m_shown->item(row)->text();
    // The dialog stays open with its lists untouched unless attempt returns true, so the user can
    // try again or cancel.
    if (m_viewer.attempt("cmdOk_Click", "表示設定を保存できませんでした。",
                         [&] { saveShownItems(m_viewer.dbAnalyze, names); }))
        accept();
}

} // namespace zq::watchlist
