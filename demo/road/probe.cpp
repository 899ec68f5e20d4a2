// A plug-in for the toolkit that lets the demo work the shipped programs, unchanged, with the real pointer.
// Loaded by the argument "-plugin zqprobe:FILE", it keeps a description of the program's windows in that
// file. It only looks.

#include <QApplication>
#include <QGenericPlugin>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QSaveFile>
#include <QTableView>
#include <QWindow>

namespace {

constexpr int intervalMs = 30;
constexpr int mostRows = 200;

QJsonArray onScreen(const QWidget& widget, QPoint point)
{
    point = widget.mapToGlobal(point) * widget.devicePixelRatio();
    return {point.x(), point.y()};
}

QJsonArray rowsOf(const QTableView& grid)
{
    const QAbstractItemModel& model = *grid.model();
    QJsonArray rows;
    for (int row = 0; row < std::min(model.rowCount(), mostRows); ++row) {
        QJsonArray cells;
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex cell = model.index(row, column);
            cells.append(QJsonObject{{"text", cell.data().toString()},
                                     {"at", onScreen(*grid.viewport(), grid.visualRect(cell).center())}});
        }
        rows.append(cells);
    }
    return rows;
}

class Probe final : public QObject {
public:
    explicit Probe(QString path) : m_path(std::move(path))
    {
        QCoreApplication::instance()->installEventFilter(this);
        startTimer(intervalMs);
    }

private:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        m_clicks += event->type() == QEvent::MouseButtonRelease && receiver->isWindowType();
        return false;
    }

    void timerEvent(QTimerEvent*) override
    {
        // What the last click has shown must have found its place before it is described.
        QCoreApplication::sendPostedEvents();
        QJsonObject controls;
        for (const QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName().isEmpty() || !widget->isVisible() || !widget->isActiveWindow())
                continue;
            // Near the left edge, where an option's mark is.
            QJsonObject control{{"at", onScreen(*widget, {8, widget->height() / 2})}};
            if (const auto* grid = qobject_cast<const QTableView*>(widget); grid && grid->model()) {
                control["rows"] = rowsOf(*grid);
                control["rowCount"] = grid->model()->rowCount();
            }
            controls[widget->objectName()] = control;
        }

        QJsonObject description{{"clicks", m_clicks}, {"controls", controls}};
        if (description == m_written)
            return;
        QSaveFile file(m_path);
        if (file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(description).toJson()) &&
            file.commit())
            m_written = std::move(description);
    }

    QString m_path;
    int m_clicks = 0;
    QJsonObject m_written;
};

} // namespace

class ProbePlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")

public:
    QObject* create(const QString&, const QString& path) override { return new Probe(path); }
};

#include "probe.moc"
