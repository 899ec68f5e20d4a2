#pragma once

#include <QHeaderView>

namespace zq::watchlist {

// Most item names are longer than their columns are wide, so they run over several lines.
class ListHeader final : public QHeaderView {
    Q_OBJECT

public:
    explicit ListHeader(QWidget* parent);

signals:
    // Once, when the mouse lets go, not at every pixel on the way.
    void widthChosen(int column, int pixels);

private:
    QString caption(int column) const;
    QSize sizeHint() const override;
    void paintSection(QPainter* painter, const QRect& area, int column) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    int m_resizedColumn = -1;
};

} // namespace zq::watchlist
