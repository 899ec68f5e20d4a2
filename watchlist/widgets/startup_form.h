#pragma once

#include <QWidget>

class QLabel;

namespace zq {
class OwErrLog;
}

namespace zq::watchlist {

// On the screen for as long as the object lives, while its owner keeps the thread busy.
class frmZqStartUp final : public QWidget {
public:
    // It stays in front of the window given, even if that is clicked.
    explicit frmZqStartUp(OwErrLog& log, const QString& progress = "起動中です", QWidget* over = nullptr);

    // Pending events run here, or the window would neither repaint nor follow the mouse.
    void showProgress(const QString& text);

private:
    void addLabels(const QString& title, const QString& progress);
    void appear();
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    OwErrLog& m_log;
    QLabel* m_progress = nullptr;
};

} // namespace zq::watchlist
