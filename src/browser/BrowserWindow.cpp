// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserWindow.h"

#include "AddressBox.h"
#include "Platform.h"
#include "WebView.h"
#include "kit/Appearance.h"
#include "kit/ControlFactory.h"
#include "kit/Twips.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

// The window's layout in twips: left, top, width, height. The window's own
// place and size are those of its client area; the others are within their
// parents (the label and the address box within the strip).
constexpr TwipsRect WindowPlace{3060, 3450, 6540, 5025};
constexpr TwipsRect ToolBarPlace{0, 0, 6540, 540};
constexpr TwipsRect StripPlace{0, 540, 6540, 675};
constexpr TwipsRect LabelPlace{45, 60, 3075, 255};
constexpr TwipsRect AddressPlace{45, 300, 3795, 300};
constexpr TwipsRect ViewPlace{50, 1215, 5393, 3734};
// The load moves the address box to this left, this far under the label.
constexpr int AddressLeftAfterLoad = 50;
constexpr int AddressGapUnderLabel = 15;
// The address box and the view leave this much of the window's width free,
// and the view this much of the height under the strip.
constexpr int Margin = 100;

// What the caption does once a button has asked the view: it follows the
// load that the button starts, or it shows the page's title at once.
enum class Caption { FollowsLoad, ShowsTitle };

struct ToolButton
{
    const char16_t *name; // the action's objectName
    const char16_t *tooltip;
    const char16_t *themeIcon;
    QStyle::StandardPixmap fallback;
    void (WebView::*operation)();
    Caption caption;
};

// Left to right. Pictures from the desktop's icon theme, else Qt's own.
constexpr ToolButton toolButtons[] = {
    {u"Back", u"戻る", u"go-previous", QStyle::SP_ArrowBack, &WebView::goBack,
     Caption::FollowsLoad},
    {u"Forward", u"進む", u"go-next", QStyle::SP_ArrowForward, &WebView::goForward,
     Caption::FollowsLoad},
    {u"Stop", u"中止", u"process-stop", QStyle::SP_BrowserStop, &WebView::stop,
     Caption::ShowsTitle},
    {u"Refresh", u"再表示", u"view-refresh", QStyle::SP_BrowserReload, &WebView::refresh,
     Caption::FollowsLoad},
    {u"Home", u"ﾎｰﾑ", u"go-home", QStyle::SP_DirHomeIcon, &WebView::goHome, Caption::FollowsLoad},
    {u"Search", u"検索", u"edit-find", QStyle::SP_FileDialogContentsView, &WebView::goSearch,
     Caption::FollowsLoad},
};

// What the address box shows of address: nothing for the pages the
// browser ships, whose internal address means nothing to a pupil.
QString shownAddress(const QString &address)
{
    return QUrl(address).scheme() == u"qrc" ? QString() : address;
}

} // namespace

BrowserWindow::BrowserWindow(WebView *view, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_view(view)
    , m_toolBar(new QToolBar(this))
    , m_strip(new QWidget(this))
    , m_label(new QLabel(u"ｱﾄﾞﾚｽ(&A):"_s, m_strip))
    , m_address(new AddressBox(m_strip))
{
    setObjectName(u"frmBrowser"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    QFont face(drillFontFamily());
    face.setPointSizeF(9);
    setFont(face);

    m_view->setParent(this);
    m_view->widget()->setParent(this);
    m_view->widget()->setObjectName(u"brwWebBrowser"_s);

    m_toolBar->setObjectName(u"tbToolBar"_s);
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolButton &button : toolButtons) {
        const QIcon icon = QIcon::fromTheme(QString::fromUtf16(button.themeIcon),
                                            style()->standardIcon(button.fallback));
        QAction *action = m_toolBar->addAction(icon, QString::fromUtf16(button.tooltip));
        action->setObjectName(QString::fromUtf16(button.name));
        action->setToolTip(QString::fromUtf16(button.tooltip));
        connect(action, &QAction::triggered, this,
                [this, operation = button.operation, caption = button.caption] {
                    askView(operation, caption == Caption::FollowsLoad);
                });
    }

    m_strip->setObjectName(u"picAddress"_s);
    m_label->setObjectName(u"lblAddress"_s);
    m_label->setBuddy(m_address); // Alt+A
    m_address->setObjectName(u"cboAddress"_s);
    m_address->setEditText(u"Combo1"_s);
    m_address->setAccessibleName(u"アドレス"_s);
    m_address->lineEdit()->setAccessibleName(u"アドレス"_s);
    connect(m_address, &AddressBox::navigationRequested, this,
            &BrowserWindow::navigateFromAddressBox);

    connect(m_view, &WebView::loadingChanged, this, [this](bool loading) {
        if (!loading)
            m_followingLoad = false;
        showCaption();
    });
    connect(m_view, &WebView::titleChanged, this, &BrowserWindow::showCaption);
    connect(m_view, &WebView::addressChanged, this, &BrowserWindow::showNewAddress);

    m_toolBar->setGeometry(twipsToRect(ToolBarPlace, this));
    m_strip->setGeometry(twipsToRect(StripPlace, this));
    m_label->setGeometry(twipsToRect(LabelPlace, this));
    m_address->setGeometry(twipsToRect(AddressPlace, this));
    m_view->widget()->setGeometry(twipsToRect(ViewPlace, this));
    setGeometry(twipsToRect(WindowPlace, this));

    // Kept out of the task bar from before the window first maps.
    skipTaskbar(this);
}

BrowserWindow::~BrowserWindow()
{
    // The page goes before the engine's profile does: delete the view now.
    delete m_view->widget();
    delete m_view;
}

void BrowserWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
}

void BrowserWindow::load()
{
    m_toolBar->repaint();
    resizeControls();
    m_address->move(twipsToPixels(AddressLeftAfterLoad, logicalDpiX()),
                    m_label->y() + m_label->height()
                        + twipsToPixels(AddressGapUnderLabel, logicalDpiY()));
    if (m_startingAddress.isEmpty())
        return;
    m_address->setEditText(shownAddress(m_startingAddress));
    if (!m_address->currentText().isEmpty())
        m_address->addItem(m_address->currentText());
    navigate(m_startingAddress);
}

void BrowserWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizeControls();
}

void BrowserWindow::resizeControls()
{
    // The strips are aligned to the top edge: they span the window.
    m_toolBar->resize(width(), m_toolBar->height());
    m_strip->resize(width(), m_strip->height());
    // A size that would be negative leaves the control as it was.
    const int margin = twipsToPixels(Margin, logicalDpiX());
    const int boxWidth = width() - margin;
    if (boxWidth >= 0)
        m_address->resize(boxWidth, m_address->height());
    QWidget *view = m_view->widget();
    const int viewWidth = width() - margin;
    const int viewHeight =
        height() - (m_strip->y() + m_strip->height()) - twipsToPixels(Margin, logicalDpiY());
    view->resize(viewWidth >= 0 ? viewWidth : view->width(),
                 viewHeight >= 0 ? viewHeight : view->height());
}

bool BrowserWindow::event(QEvent *event)
{
    // A native window made anew, before it maps: out of the task bar again.
    if (event->type() == QEvent::WinIdChange && internalWinId())
        skipTaskbar(this);
    return QWidget::event(event);
}

void BrowserWindow::navigateFromAddressBox()
{
    // A request of the box while the window rewrites its list is none of the
    // user's: selecting the new top entry must not navigate a second time.
    if (m_updatingAddressList)
        return;
    // An empty box (as on the shipped home page) names no page to go to.
    if (m_address->currentText().trimmed().isEmpty())
        return;
    navigate(m_address->currentText());
}

void BrowserWindow::navigate(const QString &address)
{
    m_followingLoad = true;
    m_view->navigate(address);
    showCaption();
}

void BrowserWindow::askView(void (WebView::*operation)(), bool followLoad)
{
    m_followingLoad = followLoad;
    (m_view->*operation)();
    showCaption();
}

void BrowserWindow::showCaption()
{
    const QString caption =
        m_followingLoad && m_view->isLoading() ? u"作業中..."_s : m_view->title();
    // QWidget reports every empty caption set as a change; the window's
    // opener hears only of real ones.
    if (caption != windowTitle())
        setWindowTitle(caption);
}

void BrowserWindow::showNewAddress()
{
    // A new address while the view loads nothing: the page moved within
    // itself (an anchor, a script), and a request that led there has no
    // load to wait for.
    if (!m_view->isLoading())
        m_followingLoad = false;
    showCaption();
    const QString location = shownAddress(m_view->address());
    if (location.isEmpty()) {
        m_address->setEditText(QString());
        return;
    }
    int found = -1;
    for (int k = 0; k < m_address->count(); ++k) {
        if (m_address->itemText(k) == location) {
            found = k;
            break;
        }
    }
    m_updatingAddressList = true;
    if (found >= 0)
        m_address->removeItem(found);
    m_address->insertItem(0, location);
    // The text of the box becomes the new top entry; the box asks for no
    // navigation of a selection the program makes.
    m_address->setCurrentIndex(0);
    m_address->setEditText(location);
    m_updatingAddressList = false;
}

} // namespace bunsho
