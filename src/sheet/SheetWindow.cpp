// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetWindow.h"

#include "PupilBox.h"
#include "drill/Keypad.h"
#include "kit/Appearance.h"
#include "kit/ControlFactory.h"
#include "kit/CoreText.h"
#include "sets/ProblemSets.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace bunsho {

SheetWindow::SheetWindow(const ProblemSet &set, RandomSource &random, Tally *tally, QWidget *parent)
    : DrillWindow(qtText(set.layout().objectName), qtText(set.windowCaption),
                  set.layout().background, set.layout().windowFont, parent)
    , m_layout(set.layout())
    , m_state(set.bank(), random)
    , m_mirror(m_layout, m_state)
    , m_keyboard(set.keypadKeys())
{
    // The window manager's close does what "終了" does.
    connect(this, &DrillWindow::closeAsked, this, &SheetWindow::closeRequested);

    build();
    m_state.setTally(tally, set.number);
    m_state.setListener(this);
    m_state.load();
    // Placed once the first view has written every control's text: a prompt
    // that grows downward takes the height of its text.
    applyGeometry();
    // Text1 is first in the tab order: it has the focus when the sheet shows.
    m_inputs[index(InputBox::Expression)]->setFocus(Qt::TabFocusReason);
}

SheetWindow::~SheetWindow()
{
    // The controls go after the state: the focus they give up as they go
    // ends no hold.
    disconnect(qApp, nullptr, this, nullptr);
    m_modelHold = ModelHold::None;
    m_state.setListener(nullptr);
}

// The widget of a role; every layout table binds every role its sheet uses
// (each table checks itself as it compiles), so only a work field can be
// missing, on a sheet without them.
template<typename Widget>
Widget *SheetWindow::bound(SheetRole role) const
{
    return static_cast<Widget *>(m_byRole[int(role)]);
}

void SheetWindow::build()
{
    for (const SheetControl &control : m_layout.controls) {
        QWidget *widget = buildControl(control);
        m_byRole[int(control.role)] = widget;
        m_controls.emplace_back(widget, &control.row);
    }

    for (int k = 0; k < InputBoxCount; ++k) {
        const InputBox which = InputBox(k);
        m_inputs[k] = bound<PupilBox>(inputRole(which));
        m_inputs[k]->setKeyboardText(&m_keyboard);
        connect(m_inputs[k], &PupilBox::focused, this,
                [this, which] { m_state.boxFocused(which); });
        connect(m_inputs[k], &PupilBox::edited, this, [this, which] { syncInput(which); });
    }

    for (const AccessibleText &text : AccessibleTexts) {
        if (QWidget *widget = m_byRole[int(text.role)]) {
            if (!text.name.empty())
                widget->setAccessibleName(qtText(text.name));
            if (!text.description.empty())
                widget->setAccessibleDescription(qtText(text.description));
        }
    }
    // "答え合わせ" shows the model while it is held (eventFilter()); Enter on
    // it shows nothing.
    auto *showModel = bound<QPushButton>(SheetRole::ShowModelButton);
    showModel->setAutoDefault(false);
    // A press that neither a mouse button nor Space made is an assistive
    // technology's (QAccessibleButton's press action is animateClick(),
    // which presses the button for 100 ms with no event): it shows the model
    // until the pupil moves on. The click that ends any press does nothing.
    connect(showModel, &QAbstractButton::pressed, this, [this] {
        if (m_modelHold != ModelHold::None && m_modelHold != ModelHold::Assistive)
            return;
        m_modelHold = ModelHold::Assistive;
        m_state.showModel();
    });
    // Space lets go also where its release never reaches the button: Escape
    // while it is down, or the focus taken away.
    connect(showModel, &QAbstractButton::released, this, [this] {
        if (m_modelHold == ModelHold::Space)
            endModelHold();
    });
    // An assistive press lasts until the focus moves (off the button, or
    // anywhere when it was elsewhere), another button is pressed by any
    // means, a box is edited, or a key or a mouse button goes down anywhere
    // in the window (eventFilter()).
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (m_modelHold == ModelHold::Assistive)
            endModelHold();
    });

    connect(bound<QPushButton>(SheetRole::PoseButton), &QPushButton::clicked, this,
            [this] { m_state.pose(); });
    connect(bound<QPushButton>(SheetRole::GradeButton), &QPushButton::clicked, this,
            [this] { m_state.grade(); });
    connect(bound<QPushButton>(SheetRole::QuitButton), &QPushButton::clicked, this,
            &SheetWindow::closeRequested);

    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        if (button != showModel) {
            connect(button, &QAbstractButton::pressed, this, [this] {
                if (m_modelHold == ModelHold::Assistive)
                    endModelHold();
            });
        }
    }
    for (PupilBox *box : m_inputs) {
        connect(box, &PupilBox::edited, this, [this] {
            if (m_modelHold == ModelHold::Assistive && !m_mirroring)
                endModelHold();
        });
    }
    for (QWidget *widget : findChildren<QWidget *>())
        widget->installEventFilter(this);

    stackLabelsUnderControls(this);

    auto chain = m_controls;
    for (const auto &[button, row] : m_keys)
        chain.emplace_back(button, &row);
    setTabChain(std::move(chain));
}

// One control from its row; the prompts take their captions from the bank
// once all are built.
QWidget *SheetWindow::buildControl(const SheetControl &control)
{
    const ControlRow &row = control.row;
    switch (row.kind) {
    case ControlKind::Label:
        return makeLabel(row, this);
    case ControlKind::TextBox: {
        QLineEdit *edit = isInputBox(control.role) ? new PupilBox(this) : new QLineEdit(this);
        styleTextBox(edit, row);
        return edit;
    }
    case ControlKind::Button:
        return makeButton(row, this);
    case ControlKind::Frame:
        break;
    }
    QGroupBox *frame = makeFrame(row, this);
    if (control.role == SheetRole::Keypad)
        buildKeypad(frame);
    return frame;
}

void SheetWindow::buildKeypad(QWidget *frame)
{
    m_keys.reserve(m_layout.keys.size());
    for (const KeyRow &key : m_layout.keys) {
        const ControlRow row = key.control();
        QPushButton *button = makeButton(row, frame);
        m_keys.emplace_back(button, row);
        button->setAccessibleDescription(qtText(keyDescription(key.key.action)));
        connect(button, &QPushButton::clicked, this,
                [this, what = key.key] { press(m_state, what); });
    }
}

void SheetWindow::applyGeometry()
{
    setClientSize(m_layout.clientWidth, m_layout.clientHeight);

    for (const auto &[widget, row] : m_controls)
        placeControl(widget, *row);
    // Keys are placed in window coordinates, over the frame that holds them.
    const QPoint frameOrigin = m_byRole[int(SheetRole::Keypad)]->pos();
    for (const auto &[button, row] : m_keys)
        button->setGeometry(twipsToRect(row.place, this).translated(-frameOrigin));
}

// A control's text, written where it differs from what the control shows.
bool SheetWindow::showText(QWidget *widget, const std::u16string &text)
{
    const QString shown = qtText(text);
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (label->text() != shown) {
            label->setText(shown);
            return true;
        }
    } else if (auto *box = qobject_cast<QLineEdit *>(widget)) {
        if (box->text() != shown) {
            box->setText(shown);
            return true;
        }
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        if (button->text() != shown) {
            button->setText(shown);
            return true;
        }
    } else if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
        if (frame->title() != shown) {
            frame->setTitle(shown);
            return true;
        }
    }
    return false;
}

void SheetWindow::syncInput(InputBox box)
{
    if (!m_mirroring)
        m_state.setInput(box, m_inputs[index(box)]->editState());
}

void SheetWindow::changed()
{
    const SheetView view = m_mirror.view();
    m_mirroring = true;
    // The focus first, as the sheet moves it; the boxes' edit states after,
    // so that the box that takes it shows its caret and selection as they are.
    if (view.focus)
        m_inputs[index(*view.focus)]->setFocus(Qt::OtherFocusReason);
    for (int k = 0; k < SheetRoleCount; ++k) {
        QWidget *widget = m_byRole[k];
        if (!widget)
            continue;
        const ControlView &control = view.controls[k];
        const bool written = control.rewrite && showText(widget, control.text);
        const bool appears = control.visible && widget->isHidden();
        widget->setVisible(control.visible);
        // A live control's new text, or its text appearing, is told to
        // assistive technology: a label's name is its text.
        if (isLive(SheetRole(k)) && control.visible && (written || appears)) {
            QAccessibleEvent event(widget, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
        widget->setEnabled(control.enabled);
    }
    for (int k = 0; k < InputBoxCount; ++k) {
        PupilBox *edit = m_inputs[k];
        if (edit->editState() != view.inputs[k])
            edit->setEditState(view.inputs[k]);
    }
    m_mirroring = false;
}

namespace {

// The keys that press a button the way Space does (QAbstractButton's own).
bool pressesLikeSpace(const QEvent *event)
{
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Space || key == Qt::Key_Select;
}

bool repeated(const QEvent *event)
{
    return static_cast<const QKeyEvent *>(event)->isAutoRepeat();
}

} // namespace

void SheetWindow::endModelHold()
{
    m_modelHold = ModelHold::None;
    m_state.hideModel();
}

// Sees every event of the window's controls (before they do): the holds of
// "答え合わせ", and whatever ends an assistive one.
bool SheetWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_byRole[int(SheetRole::ShowModelButton)]) {
        switch (type) {
        // Any mouse button held on it shows the model; a quick second press
        // arrives as a double click.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_modelHold = ModelHold::Pointer;
            m_state.showModel();
            break;
        case QEvent::MouseButtonRelease:
            m_modelHold = ModelHold::None;
            m_state.hideModel();
            break;
        // So does Space held while it has the focus; the key's repeats
        // change nothing, and under a mouse button's hold Space adds none.
        case QEvent::KeyPress:
            if (!pressesLikeSpace(event)) {
                if (m_modelHold == ModelHold::Assistive)
                    endModelHold();
            } else if (!repeated(event) && m_modelHold != ModelHold::Pointer
                       && static_cast<QWidget *>(watched)->isEnabled()) {
                m_modelHold = ModelHold::Space;
                m_state.showModel();
            }
            break;
        case QEvent::KeyRelease:
            if (pressesLikeSpace(event) && !repeated(event) && m_modelHold == ModelHold::Space)
                endModelHold();
            break;
        default:
            break;
        }
    } else if (m_modelHold == ModelHold::Assistive) {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
            endModelHold();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SheetWindow::shownFirst()
{
    // Laid out anew at the logical DPI of a screen the window moves to.
    if (QWindow *window = windowHandle())
        connect(window, &QWindow::screenChanged, this, [this] { applyGeometry(); });
}

} // namespace bunsho
