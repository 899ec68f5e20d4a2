/*
 * Wraps a Browser in a tool window with a tool bar, an address row and the page's view. frmBrowser
 * makes that Window in loaded() when a member first needs it, hooks the browser's two events to
 * its own handlers and converts twips to pixels at its edge. Inside, buttons and addresses go
 * through command(), while a timer polls the browser and keeps the title current until it is idle.
 * unload() cuts the events before it lets the window go, and a later call to a member loads a new
 * one.
 */
#include "component/facade/browser_window.h"

#include "platform/browser/browser.h"
#include "platform/browser/toolkit.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "platform/system/message_box.h"
#include "platform/system/placement.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace zq::wagerlink {
namespace {

constexpr QRect designed(int left, int top, int width, int height)
{
    return {pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width), pixelsFromTwips(height)};
}

// Left free beside the address box and taken off the view's height. arrange() subtracts it only
// where there is at least this much room.
constexpr int margin = pixelsFromTwips(100);

struct Button {
    const char* key;
    const char* tip;
    QStyle::StandardPixmap picture;
    // A pointer to member, so that press() can tell Stop from the rest by comparison and command()
    // can call it on the browser.
    void (Browser::*command)();
};

constexpr Button buttons[] = {
    {"Back", "戻る", QStyle::SP_ArrowBack, &Browser::goBack},
    {"Forward", "進む", QStyle::SP_ArrowForward, &Browser::goForward},
    {"Stop", "中止", QStyle::SP_BrowserStop, &Browser::stop},
    {"Refresh", "更新", QStyle::SP_BrowserReload, &Browser::refresh},
    {"Home", "ﾎｰﾑ", QStyle::SP_DirHomeIcon, &Browser::goHome},
    {"Search", "検索", QStyle::SP_FileDialogContentsView, &Browser::goSearch},
};

// Without an icon theme, the toolkit's picture for "home" is a folder.
QIcon pictureOf(const Button& button, const QStyle& style)
{
    if (button.picture != QStyle::SP_DirHomeIcon)
        return style.standardIcon(button.picture);
    QPixmap house(48, 48);
    house.fill(Qt::transparent);
    QPainter painter(&house);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x20, 0x4a, 0x87), 2));
    painter.setBrush(QColor(0x72, 0x9f, 0xcf));
    painter.drawPolygon(QPolygon({{24, 4},
                                  {45, 25},
                                  {39, 25},
                                  {39, 43},
                                  {29, 43},
                                  {29, 30},
                                  {19, 30},
                                  {19, 43},
                                  {9, 43},
                                  {9, 25},
                                  {3, 25}}));
    // The painter must let go of the pixmap before the return turns it into an icon.
    painter.end();
    return house;
}

} // namespace

// A tool window stays out of the task bar.
class frmBrowser::Window final : public QWidget {
public:
    explicit Window(std::shared_ptr<Browser> shown) : QWidget(nullptr, Qt::Tool), browser(std::move(shown))
    {
        setObjectName("frmBrowser");
        // Closing this window does not count as closing the last one, which would otherwise let Qt
        // end the host's application.
        setAttribute(Qt::WA_QuitOnClose, false);
        place(*this, {3060, 3345, 6705, 4860});
        makeToolBar();
        makeAddressBox();
        m_view = browser->makeView(this);
        m_view->setObjectName("brwWebBrowser");
        m_view->setGeometry(designed(0, 600, 5400, 3735));
        setFocusProxy(m_view);
        // Needs the tool bar, the address row and the view, so it comes after all three are made.
        arrange();

        timTimer.setInterval(5);
        connect(&timTimer, &QTimer::timeout, this, &Window::showProgress);
    }

    // The view goes before the browser that it shows.
    ~Window() override { delete m_view; }

    // goToAddress() reads the box, so the address is put there first. Neither call on the box
    // emits activated, which Qt keeps for the user's own choice, so the navigation starts once.
    void startAt(const QString& address)
    {
        cboAddress->addItem(address);
        cboAddress->setEditText(address);
        goToAddress();
    }

    void showLocation() { setWindowTitle(browser->locationName()); }

    int measure(Measure which) const
    {
        // Qt's size() leaves out the frame. With 400 x 300 inside and a border of 16 x 39, the
        // answer is 416 x 339; before the first painting the border counts as nothing.
        const QSize outside = size() + border();
        const int pixels[] = {x(), y(), outside.width(), outside.height()};
        // The array follows the order of the enumerators in Measure; the two must change together.
        return pixels[static_cast<int>(which)];
    }

    void setMeasure(Measure which, int pixels)
    {
        // Until the border is known, a value is applied as if there were none and also noted, for
        // paintEvent() to set again. A width of 500 first gives 500 inside; once a border of 16 is
        // known, it becomes 484 inside and 500 outside. When the border is known, the note is
        // dropped, so that an old value cannot undo this one.
        if (m_border)
            m_setWithoutBorder.erase(which);
        else
            m_setWithoutBorder[which] = pixels;
        switch (which) {
        case Measure::Left:
            return move(pixels, y());
        case Measure::Top:
            return move(x(), pixels);
        case Measure::Width:
            // A value smaller than the border still leaves one pixel: 10 with a border of 16 gives
            // 1, not -6.
            return resize(std::max(pixels - border().width(), 1), height());
        case Measure::Height:
            return resize(width(), std::max(pixels - border().height(), 1));
        }
    }

    const std::shared_ptr<Browser> browser;

private:
    QSize border() const { return m_border.value_or(QSize(0, 0)); }

    // The window system tells the border only while the window is on the screen.
    void paintEvent(QPaintEvent*) override
    {
        m_border = frameSize() - size();
        const auto setAgain = [this] {
            // The notes are moved out first, because setMeasure() erases from the member map,
            // which must not change under this loop.
            for (const auto& [which, pixels] : std::exchange(m_setWithoutBorder, {}))
                setMeasure(which, pixels);
        };
        // The resizing waits for the event loop, so that it does not happen in the middle of
        // painting. With this window as its context, the call is dropped if the window has gone by
        // then.
        if (!m_setWithoutBorder.empty())
            QTimer::singleShot(0, this, setAgain);
    }

    void makeToolBar()
    {
        tbToolBar = new QToolBar(this);
        tbToolBar->setObjectName("tbToolBar");
        tbToolBar->setGeometry(designed(0, 0, 6705, 540));
        tbToolBar->setIconSize({24, 24});
        for (const Button& button : buttons) {
            QAction* action = tbToolBar->addAction(pictureOf(button, *style()), button.tip);
            action->setObjectName(button.key);
            // The reference to the button outlives the loop because it names an element of the
            // static table.
            connect(action, &QAction::triggered, this, [this, &button] { press(button); });
        }
    }

    void makeAddressBox()
    {
        picAddress = new QWidget(this);
        // The row reaches from 540 to 1215 twips, but the view starts at 600 and is made later, so
        // it lies above all but the top 60.
        picAddress->setGeometry(designed(0, 540, 6705, 675));

        auto* lblAddress = new QLabel("ｱﾄﾞﾚｽ(&A):", picAddress);
        lblAddress->setGeometry(designed(45, 60, 3075, 255));
        lblAddress->hide();

        cboAddress = new QComboBox(picAddress);
        cboAddress->setObjectName("cboAddress");
        cboAddress->setEditable(true);
        cboAddress->setInsertPolicy(QComboBox::NoInsert);
        // With this the box leaves Enter to us; otherwise a listed address would be opened twice.
        cboAddress->setDuplicatesEnabled(true);
        cboAddress->setCompleter(nullptr);
        cboAddress->setEditText("END!");
        cboAddress->setGeometry(designed(50, 60 + 255 + 15, 3795, 300));
        cboAddress->hide();
        lblAddress->setBuddy(cboAddress);
        connect(cboAddress, &QComboBox::activated, this, &Window::goToAddress);
        connect(cboAddress->lineEdit(), &QLineEdit::returnPressed, this, &Window::goToAddress);
    }

    void resizeEvent(QResizeEvent*) override { arrange(); }

    void arrange()
    {
        tbToolBar->resize(width(), tbToolBar->height());
        picAddress->resize(width(), picAddress->height());
        // In a window narrower than the margin, the box keeps its former width instead of getting
        // a negative one.
        if (width() >= margin)
            cboAddress->resize(width() - margin, cboAddress->height());
        // Counted from the top of the address row, not of the view. With 4860 twips inside, the
        // view gets 4860 - 540 - 100 = 4220 and, starting at 600, ends 40 above the bottom, apart
        // from rounding.
        const int room = height() - picAddress->y();
        m_view->resize(width(), room >= margin ? room - margin : m_view->height());
    }

    void press(const Button& button)
    {
        // Stop ends the polling, so no later tick would replace the progress text; the title is
        // therefore set here after the command. Other commands start the timer, and its first tick
        // that finds the browser idle sets the title.
        const bool stops = button.command == &Browser::stop;
        if (stops)
            timTimer.stop();
        else
            timTimer.start();
        command(button.command);
        if (stops)
            showLocation();
    }

    void goToAddress()
    {
        timTimer.start();
        command([address = cboAddress->currentText()](Browser& target) { target.navigate(address); });
    }

    void command(const std::function<void(Browser&)>& action)
    {
        try {
            // The temporary copy keeps the browser alive until the action returns, even if a
            // handler that runs meanwhile destroys the window.
            action(*std::shared_ptr(browser));
        } catch (const Error&) {
            // As in any browser, a button that has nothing to do does nothing.
        }
    }

    void showProgress()
    {
        if (browser->busy()) {
            setWindowTitle("接続中...");
        } else {
            timTimer.stop();
            showLocation();
        }
    }

    // These widgets are children of the window and are deleted with it; the pointers do not own
    // them.
    QToolBar* tbToolBar = nullptr;
    QWidget* picAddress = nullptr;
    QComboBox* cboAddress = nullptr;
    QWidget* m_view = nullptr;
    QTimer timTimer;
    // Empty until the first painting, which is how setMeasure() knows that its value must be set
    // again.
    std::optional<QSize> m_border;
    std::map<Measure, int> m_setWithoutBorder;
};

namespace {

// Off screen nobody could answer a page's question, and the call that caused it would never return.
std::shared_ptr<MessageBoxes> defaultBoxes()
{
    // Must come first, since the platform's name is asked of the toolkit.
    ensureToolkit();
    if (QGuiApplication::platformName() == u"offscreen")
        return std::make_shared<UnseenMessageBoxes>("ZqWagerlink");
    return std::make_shared<DialogMessageBoxes>("ZqWagerlink");
}

} // namespace

frmBrowser::frmBrowser(std::shared_ptr<MessageBoxes> boxes)
    : m_boxes(boxes ? std::move(boxes) : defaultBoxes())
{
}

frmBrowser::~frmBrowser()
{
    unload();
}

frmBrowser::Window& frmBrowser::loaded()
{
    if (m_window)
        return *m_window;

    // The handler is copied, because it may destroy the window.
    const auto raise = [](std::function<void()> handler) { // NOLINT(performance-unnecessary-value-param)
        if (handler)
            handler();
    };
    // Stored before the handlers are set and the first address is opened, so that a handler that
    // calls back into loaded() finds this window and does not make a second.
    m_window = std::make_unique<Window>(std::make_shared<Browser>(m_boxes));
    m_window->browser->onDownloadComplete = [this, raise] {
        // The title comes before the host's handler, which may destroy the window.
        m_window->showLocation();
        raise(DownloadComplete);
    };
    m_window->browser->onDocumentComplete = [this, raise] { raise(DocumentComplete); };
    if (!StartingAddress.isEmpty())
        m_window->startAt(StartingAddress);
    return *m_window;
}

void frmBrowser::unload()
{
    if (!m_window)
        return;
    // Both handlers hold a pointer to this object, and the host may still share the browser, so
    // they are cleared before the window goes.
    m_window->browser->onDownloadComplete = nullptr;
    m_window->browser->onDocumentComplete = nullptr;
    if (!toolkitEnded()) {
        m_window.reset();
        return;
    }
    // Once the toolkit has gone with the process, a widget can no longer be destroyed. The process takes it,
    // and it stays within reach until then, as what is left on purpose.
    static auto* const leftAtTheEnd = new std::vector<std::unique_ptr<Window>>;
    // The vector is itself never deleted, so no destructor reaches the window at exit. The move
    // leaves m_window null, as after an ordinary unload.
    leftAtTheEnd->push_back(std::move(m_window));
}

std::shared_ptr<Browser> frmBrowser::brwWebBrowser()
{
    return loaded().browser;
}

QWidget& frmBrowser::widget()
{
    return loaded();
}

void frmBrowser::show()
{
    loaded().show();
}

// Loads the window too if there is none, and so may open StartingAddress.
void frmBrowser::hide()
{
    loaded().hide();
}

void frmBrowser::setFocus()
{
    Window& window = loaded();
    window.raise();
    window.activateWindow();
    // The window passes the focus on to the view, its focus proxy.
    window.setFocus();
}

std::int32_t frmBrowser::hWnd()
{
    return static_cast<std::int32_t>(loaded().winId());
}

float frmBrowser::measure(Measure which)
{
    return static_cast<float>(twipsFromPixels(loaded().measure(which)));
}

void frmBrowser::setMeasure(Measure which, float twips)
{
    // Only whole pixels are kept, so a value in between does not read back exactly as it was set.
    loaded().setMeasure(which, toInteger(twips / twipsPerPixel));
}

} // namespace zq::wagerlink
