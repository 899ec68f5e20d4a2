#pragma once

#include <QHeaderView>

#include <functional>

namespace zq::watchlist {

// Breaks between words, and inside one only if it is too long for a line.
QStringList wrapHeading(const QString& heading, const std::function<bool(const QString& line)>& fits);

// Most item names are longer than their columns are wide, so they run over several lines.
class ListHeader final : public QHeaderView {
    Q_OBJECT

public:
    explicit ListHeader(QWidget* parent);

signals:
    // Once, when the mouse lets go, not at every pixel on the way.
    void widthChosen(int column, int pixels);

private:
    QStringList linesOf(int column) const;
    int lineHeight() const;
    QSize sizeHint() const override;
    void paintSection(QPainter* painter, const QRect& area, int column) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    int m_resizedColumn = -1;
};

} // namespace zq::watchlist
