#pragma once

#include "platform/database/record_set.h"
#include "watchlist/rules/colour_rules.h"

#include <QAbstractTableModel>

namespace zq::watchlist {

// The rows of the list query. Texts and colours are worked out only for the cells that are painted.
class ListModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setList(db::RecordSet list, const ColorSettings& colours);
    // Fails with error 13 if a value that should be judged or used as a colour is no number. Such a cell
    // just stays unpainted; this is for the log.
    void checkColourValues() const;

    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Empty cells, then numbers by their value, then texts. Equal rows keep their order.
    void sort(int column, Qt::SortOrder order) override;

private:
    db::Value valueAt(int row, int column) const { return m_list.valueAt(m_order[row], column); }
    std::optional<Colour> colourAt(int row, int column) const;
    QVariant paintAt(int row, int column, int role) const;

    db::RecordSet m_list;
    QStringList m_headings;
    std::vector<int> m_order; // the record set's row for each of ours
    ColourRules m_rules;
};

} // namespace zq::watchlist
