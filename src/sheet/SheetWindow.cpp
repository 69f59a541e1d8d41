// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetWindow.h"

#include "PupilBox.h"
#include "SheetLayout.h"
#include "drill/Keypad.h"
#include "drill/ProblemBank.h"
#include "foundations/InternalError.h"
#include "kit/Appearance.h"
#include "kit/ControlFactory.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

// The enumerator whose widget (as the state names it) has this name.
template<typename Enum, int Count>
std::optional<Enum> named(const QString &name)
{
    for (int k = 0; k < Count; ++k) {
        if (widgetName(Enum(k)) == name)
            return Enum(k);
    }
    return std::nullopt;
}

// The caption label of each value slot.
QString captionLabelOf(Box slot)
{
    static const std::array<QString, SlotCount> names{u"Label3"_s, u"Label4"_s, u"Label8"_s,
                                                      u"Label10"_s};
    return names[index(slot)];
}

using ControlsByName = QHash<QString, QWidget *>;

// A control of the layout tables, as the kind of widget the window uses it
// as; a table that lacks it, or makes it another kind, is a fault of ours.
template<typename Widget>
Widget *control(const ControlsByName &controls, const QString &name)
{
    auto *widget = qobject_cast<Widget *>(controls.value(name));
    if (!widget)
        throw InternalError("the sheet's layout has no control " + name.toStdString()
                            + " of the kind it needs");
    return widget;
}

Rgb keyColour(KeyColour colour)
{
    switch (colour) {
    case KeyColour::Green:
        return 0xFF00FF00;
    case KeyColour::Pink:
        return 0xFFFF8080;
    case KeyColour::Yellow:
        return 0xFFFFFF00;
    }
    return NoColour;
}

FontStyle keyFont(KeyFont font)
{
    switch (font) {
    case KeyFont::Key:
        return {11.25, true};
    case KeyFont::Point:
        return {20.25, true};
    case KeyFont::Clear:
        return {9, false};
    case KeyFont::Window:
        break;
    }
    return WindowFont;
}

// Accessible names of the boxes: what each holds.
QString boxAccessibleName(const QString &name)
{
    static const QHash<QString, QString> names{
        {u"Text1"_s, u"式"_s},       {u"Text2"_s, u"答え"_s},     {u"Text3"_s, u"メモ"_s},
        {u"Text4"_s, u"（ア）"_s},   {u"Text5"_s, u"（イ）"_s},   {u"Text6"_s, u"（ウ）"_s},
        {u"Text7"_s, u"（エ）"_s},   {u"Text8"_s, u"解答の式"_s}, {u"Text9"_s, u"解答の答え"_s},
        {u"Text10"_s, u"作業欄1"_s}, {u"Text11"_s, u"作業欄2"_s}};
    return names.value(name);
}

} // namespace

SheetWindow::SheetWindow(const ProblemBank &bank, RandomSource &random, QWidget *parent)
    : DrillWindow(u"Form"_s + QString::number(bank.setNumber()), bank.windowCaption(),
                  SheetBackground, WindowFont, parent)
    , m_state(bank, random)
    , m_set(bank.setNumber())
{
    // The window manager's close does what "終了" does.
    connect(this, &DrillWindow::closeAsked, this, &SheetWindow::closeRequested);

    build();
    applyGeometry();

    connect(&m_state, &SheetState::changed, this, &SheetWindow::mirror);
    connect(&m_state, &SheetState::focusRequested, this,
            [this](InputBox box) { m_inputs[index(box)]->setFocus(Qt::OtherFocusReason); });

    m_state.load();
    mirror();
    // Text1 is first in the tab order: it has the focus when the sheet shows.
    m_inputs[index(InputBox::Expression)]->setFocus(Qt::TabFocusReason);
}

SheetWindow::~SheetWindow() = default;

void SheetWindow::build()
{
    ControlsByName byName;
    for (const ControlRow &row : sheetControls()) {
        if (!row.onSheet(m_set))
            continue;
        QWidget *widget = buildControl(row);
        m_controls.emplace_back(widget, &row);
        byName.insert(widget->objectName(), widget);
    }
    for (const auto &[key, definition] : m_keys)
        byName.insert(key->objectName(), key);

    // What each widget shows.
    const ProblemBank &bank = m_state.bank();
    for (int k = 0; k < PromptCount; ++k) {
        m_prompts[k] = control<QLabel>(byName, widgetName(Prompt(k)));
        m_prompts[k]->setText(bank.promptCaption(Prompt(k)));
    }
    for (int k = 0; k < BoxCount; ++k) {
        const Box box = Box(k);
        if (isSlot(box)) {
            m_boxes[k] = control<QLineEdit>(byName, widgetName(box));
            m_slotCaptions[k] = control<QLabel>(byName, captionLabelOf(box));
        } else if (m_state.hasWorkFields()) {
            m_boxes[k] = control<QLineEdit>(byName, widgetName(box));
            m_boxes[k]->hide();
        }
    }
    for (int k = 0; k < InputBoxCount; ++k) {
        const InputBox which = InputBox(k);
        m_inputs[k] = control<PupilBox>(byName, widgetName(which));
        connect(m_inputs[k], &PupilBox::focused, this,
                [this, which] { m_state.boxFocused(which); });
        connect(m_inputs[k], &PupilBox::edited, this, [this, which] { syncInput(which); });
    }
    m_problemTypeLabel = control<QLabel>(byName, u"Label6"_s);
    m_focusTrackerLabel = control<QLabel>(byName, u"Label1"_s);
    m_modelExpression = control<QLineEdit>(byName, u"Text8"_s);
    m_modelAnswer = control<QLineEdit>(byName, u"Text9"_s);
    m_modelCaption = control<QLabel>(byName, u"Label21"_s);
    m_expressionMark = control<QLabel>(byName, u"Label19"_s);
    m_answerMark = control<QLabel>(byName, u"Label20"_s);
    m_showModelButton = control<QPushButton>(byName, u"Command31"_s);

    m_expressionMark->setAccessibleDescription(u"式の採点"_s);
    m_answerMark->setAccessibleDescription(u"答えの採点"_s);
    m_showModelButton->setAccessibleDescription(u"押している間、解答を表示します"_s);
    m_showModelButton->installEventFilter(this);
    // Enter and Space on "答え合わせ" show nothing.
    m_showModelButton->setAutoDefault(false);

    connect(control<QPushButton>(byName, u"Command29"_s), &QPushButton::clicked, &m_state,
            &SheetState::pose);
    connect(control<QPushButton>(byName, u"Command30"_s), &QPushButton::clicked, &m_state,
            &SheetState::grade);
    connect(control<QPushButton>(byName, u"Command32"_s), &QPushButton::clicked, this,
            &SheetWindow::closeRequested);

    stackLabelsUnderControls(this);

    QWidget *previous = nullptr;
    for (const QString &name : tabOrder(m_set)) {
        QWidget *next = byName.value(name);
        if (previous && next)
            setTabOrder(previous, next);
        previous = next;
    }
}

// One control from its row; the prompts take their captions from the bank
// once all are built.
QWidget *SheetWindow::buildControl(const ControlRow &row)
{
    const QString name = QString::fromUtf16(row.name);
    const QString caption = row.caption ? QString::fromUtf16(row.caption) : QString();
    QWidget *widget = nullptr;
    switch (row.kind) {
    case ControlKind::Label:
        widget = makeLabel(row, caption, this);
        break;
    case ControlKind::TextBox: {
        QLineEdit *edit =
            named<InputBox, InputBoxCount>(name) ? new PupilBox(this) : new QLineEdit(this);
        styleTextBox(edit, row, caption);
        edit->setAccessibleName(boxAccessibleName(name));
        widget = edit;
        break;
    }
    case ControlKind::Button:
        widget = makeButton(row, caption, this);
        break;
    case ControlKind::Frame:
        widget = makeFrame(row, caption, this);
        break;
    }
    widget->setObjectName(name);
    widget->setFont(drillFont(row.font[m_set - 1]));
    if (row.kind == ControlKind::Frame)
        buildKeypad(widget);
    return widget;
}

void SheetWindow::buildKeypad(QWidget *frame)
{
    for (const KeyDefinition &key : keypadOf(m_set)) {
        auto *button = new QPushButton(key.caption(), frame);
        button->setObjectName(u"Command"_s + QString::number(key.command));
        button->setFont(drillFont(keyFont(key.font)));
        button->setAutoDefault(true);
        paintRole(button, QPalette::Button, keyColour(key.colour));
        button->setAccessibleDescription(key.clears() ? u"入力欄を空にします"_s
                                                      : u"入力欄に書き込みます"_s);
        const QString text = key.caption();
        if (key.clears()) {
            connect(button, &QPushButton::clicked, &m_state, &SheetState::clearKey);
        } else {
            connect(button, &QPushButton::clicked, this, [this, text] { m_state.pressKey(text); });
        }
        m_keys.emplace_back(button, &key);
    }
}

void SheetWindow::applyGeometry()
{
    const SheetFrame sheet = sheetFrame(m_set);
    setClientSize(sheet.clientWidth, sheet.clientHeight);

    QPoint frameOrigin;
    for (const auto &[widget, row] : m_controls) {
        placeControl(widget, *row, m_set - 1);
        if (row->kind == ControlKind::Frame)
            frameOrigin = widget->pos();
    }
    // Keys are placed in window coordinates, over the frame that holds them.
    for (const auto &[button, key] : m_keys) {
        button->setGeometry(twipsToRect({key->left, key->top, key->width, key->height}, this)
                                .translated(-frameOrigin));
    }
}

void SheetWindow::syncInput(InputBox box)
{
    if (!m_mirroring)
        m_state.setInput(box, m_inputs[index(box)]->editState());
}

void SheetWindow::mirror()
{
    m_mirroring = true;
    m_problemTypeLabel->setText(problemTypeCaption(m_state.problemType()));
    m_focusTrackerLabel->setText(focusTrackerCaption(m_state.focusTracker()));

    // Every load and Pose writes each box its problem fills; between two
    // problems, a value box the pupil typed into keeps what was typed.
    const bool newProblem = m_state.problemsDrawn() != m_mirroredProblem;
    m_mirroredProblem = m_state.problemsDrawn();
    const auto mirrorText = [newProblem](QLineEdit *box, const QString &text) {
        if (newProblem && box->text() != text)
            box->setText(text);
    };
    for (Box slot : {Box::A, Box::I, Box::U, Box::E}) {
        mirrorText(m_boxes[index(slot)], m_state.boxText(slot));
        const bool visible = m_state.slotVisible(slot);
        m_boxes[index(slot)]->setVisible(visible);
        m_slotCaptions[index(slot)]->setVisible(visible);
    }
    if (m_state.hasWorkFields()) {
        for (Box field : {Box::WorkField1, Box::WorkField2})
            mirrorText(m_boxes[index(field)], m_state.boxText(field));
    }
    for (int k = 0; k < PromptCount; ++k)
        m_prompts[k]->setVisible(m_state.promptVisible(Prompt(k)));

    mirrorText(m_modelExpression, m_state.modelExpression());
    mirrorText(m_modelAnswer, m_state.modelAnswer());
    for (QWidget *model :
         std::initializer_list<QWidget *>{m_modelExpression, m_modelAnswer, m_modelCaption})
        model->setVisible(m_state.modelVisible());

    m_expressionMark->setText(m_state.expressionMark());
    m_answerMark->setText(m_state.answerMark());
    m_expressionMark->setVisible(m_state.marksVisible());
    m_answerMark->setVisible(m_state.marksVisible());

    m_showModelButton->setEnabled(m_state.showModelEnabled());

    for (InputBox box : {InputBox::Expression, InputBox::Answer, InputBox::Scratch}) {
        PupilBox *edit = m_inputs[index(box)];
        if (edit->editState() != m_state.input(box)) {
            edit->setEditState(m_state.input(box));
            // A box longer than the line edit holds is cut to its maximum
            // length; the state follows what the box really holds.
            if (edit->editState() != m_state.input(box))
                m_state.setInput(box, edit->editState());
        }
    }
    m_mirroring = false;
}

bool SheetWindow::eventFilter(QObject *watched, QEvent *event)
{
    // "答え合わせ" shows the model while any mouse button is held on it. A
    // quick second press arrives as a double click.
    if (watched == m_showModelButton) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_state.showModel();
            break;
        case QEvent::MouseButtonRelease:
            m_state.hideModel();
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
