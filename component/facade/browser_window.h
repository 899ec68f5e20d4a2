#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace zq {
class Browser;
class MessageBoxes;
} // namespace zq

namespace zq::wagerlink {

// The component's one window. It is loaded by the first member that needs it, so making one costs nothing,
// and the browser works whether or not it is shown.
class frmBrowser {
public:
    // The window's outer edges on the screen, in twips.
    enum class Measure { Left, Top, Width, Height };

    // Without boxes, the pages' alerts and questions appear as real dialogs.
    explicit frmBrowser(std::shared_ptr<MessageBoxes> boxes = nullptr);
    ~frmBrowser();

    // Where the browser goes when the window loads.
    QString StartingAddress;

    // A handler may unload or destroy the window.
    std::function<void()> DownloadComplete;
    std::function<void()> DocumentComplete;

    // Whoever keeps the browser beyond the window's life keeps one that raises no more events.
    std::shared_ptr<Browser> brwWebBrowser();

    void show();
    void hide();
    void setFocus();
    void unload();

    float measure(Measure which);
    void setMeasure(Measure which, float twips);
    std::int32_t hWnd();
    QWidget& widget();

private:
    class Window;
    Window& loaded();

    std::shared_ptr<MessageBoxes> m_boxes;
    std::unique_ptr<Window> m_window;
};

} // namespace zq::wagerlink
