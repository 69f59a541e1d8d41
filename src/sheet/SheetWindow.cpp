// SPDX-FileCopyrightText: 2026 bunsho-mondai developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetWindow.h"

#include "kit/Appearance.h"
#include "kit/ControlFactory.h"
#include "drill/Keypad.h"
#include "drill/ProblemBank.h"
#include "PupilBox.h"
#include "SheetLayout.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace bunsho {

namespace {

// The caption label of each value slot.
QString captionLabelOf(Box slot)
{
    static const std::array<QString, SlotCount> names{u"Label3"_s, u"Label4"_s, u"Label8"_s, u"Label10"_s};
    return names[index(slot)];
}

Prompt promptNamed(const QString &name)
{
    for (int p = 0; p < PromptCount; ++p) {
        if (widgetName(Prompt(p)) == name)
            return Prompt(p);
    }
    return Prompt::Problem1;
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
        {u"Text1"_s, u"式"_s},          {u"Text2"_s, u"答え"_s},          {u"Text3"_s, u"メモ"_s},
        {u"Text4"_s, u"（ア）"_s},      {u"Text5"_s, u"（イ）"_s},        {u"Text6"_s, u"（ウ）"_s},
        {u"Text7"_s, u"（エ）"_s},      {u"Text8"_s, u"解答の式"_s},      {u"Text9"_s, u"解答の答え"_s},
        {u"Text10"_s, u"作業欄1"_s},    {u"Text11"_s, u"作業欄2"_s}};
    return names.value(name);
}

} // namespace

SheetWindow::SheetWindow(const ProblemBank &bank, RandomSource &random, QWidget *parent)
    : DrillWindow(u"Form"_s + QString::number(bank.setNumber()), bank.windowCaption(), SheetBackground, WindowFont,
                  parent)
    , m_state(bank, random)
    , m_set(bank.setNumber())
{
    // The window manager's close does what "終了" does.
    connect(this, &DrillWindow::closeAsked, this, &SheetWindow::closeRequested);

    build();
    applyGeometry();

    connect(&m_state, &SheetState::changed, this, &SheetWindow::mirror);
    connect(&m_state, &SheetState::focusRequested, this, [this](InputBox box) {
        m_inputs[index(box)]->setFocus(Qt::OtherFocusReason);
    });

    m_state.load();
    mirror();
    // Text1 is first in the tab order: it has the focus when the sheet shows.
    m_inputs[index(InputBox::Expression)]->setFocus(Qt::TabFocusReason);
}

SheetWindow::~SheetWindow() = default;

void SheetWindow::build()
{
    const ProblemBank &bank = m_state.bank();
    for (const ControlRow &row : sheetControls()) {
        if (!row.onSheet(m_set))
            continue;
        const QString name = QString::fromUtf16(row.name);
        const QString caption = row.caption ? QString::fromUtf16(row.caption)
                                             : bank.promptCaption(promptNamed(name));
        QWidget *widget = nullptr;
        switch (row.kind) {
        case ControlKind::Label:
            widget = makeLabel(row, caption, this);
            break;
        case ControlKind::TextBox: {
            QLineEdit *edit = nullptr;
            if (name == u"Text1" || name == u"Text2" || name == u"Text3") {
                auto *box = new PupilBox(this);
                const InputBox which = name == u"Text1" ? InputBox::Expression
                                       : name == u"Text2" ? InputBox::Answer
                                                          : InputBox::Scratch;
                m_inputs[index(which)] = box;
                connect(box, &PupilBox::focused, this, [this, which] { m_state.boxFocused(which); });
                connect(box, &PupilBox::edited, this, [this, which] { syncInput(which); });
                edit = box;
            } else {
                edit = new QLineEdit(this);
            }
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
        m_controls.insert(name, widget);
        if (row.kind == ControlKind::Frame)
            buildKeypad(widget);
    }

    control(u"Label19"_s)->setAccessibleDescription(u"式の採点"_s);
    control(u"Label20"_s)->setAccessibleDescription(u"答えの採点"_s);
    control(u"Command31"_s)->setAccessibleDescription(u"押している間、解答を表示します"_s);
    control(u"Command31"_s)->installEventFilter(this);
    // Enter and Space on "答え合わせ" show nothing.
    static_cast<QPushButton *>(control(u"Command31"_s))->setAutoDefault(false);

    auto *pose = static_cast<QPushButton *>(control(u"Command29"_s));
    auto *grade = static_cast<QPushButton *>(control(u"Command30"_s));
    auto *quit = static_cast<QPushButton *>(control(u"Command32"_s));
    connect(pose, &QPushButton::clicked, &m_state, &SheetState::pose);
    connect(grade, &QPushButton::clicked, &m_state, &SheetState::grade);
    connect(quit, &QPushButton::clicked, this, &SheetWindow::closeRequested);

    for (const QString &name : {u"Text10"_s, u"Text11"_s}) {
        if (QWidget *work = control(name))
            work->hide();
    }

    stackLabelsUnderControls(this);

    QWidget *previous = nullptr;
    for (const QString &name : tabOrder(m_set)) {
        QWidget *next = control(name);
        if (previous && next)
            setTabOrder(previous, next);
        previous = next;
    }
}

void SheetWindow::buildKeypad(QWidget *frame)
{
    for (const KeyDefinition &key : keypadOf(m_set)) {
        auto *button = new QPushButton(key.caption(), frame);
        const QString name = u"Command"_s + QString::number(key.command);
        button->setObjectName(name);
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
        m_controls.insert(name, button);
    }
}

void SheetWindow::applyGeometry()
{
    const SheetFrame sheet = sheetFrame(m_set);
    setClientSize(sheet.clientWidth, sheet.clientHeight);

    QPoint frameOrigin;
    for (const ControlRow &row : sheetControls()) {
        if (QWidget *widget = control(QString::fromUtf16(row.name))) {
            placeControl(widget, row, m_set - 1);
            if (row.kind == ControlKind::Frame)
                frameOrigin = widget->pos();
        }
    }
    // Keys are placed in window coordinates, over the frame that holds them.
    for (const KeyDefinition &key : keypadOf(m_set)) {
        QWidget *button = control(u"Command"_s + QString::number(key.command));
        button->setGeometry(twipsToRect({key.left, key.top, key.width, key.height}, this)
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
    static_cast<QLabel *>(control(u"Label6"_s))->setText(problemTypeCaption(m_state.problemType()));
    static_cast<QLabel *>(control(u"Label1"_s))->setText(focusTrackerCaption(m_state.focusTracker()));

    // Every load and Pose writes each box its problem fills; between two
    // problems, a value box the pupil typed into keeps what was typed.
    const bool newProblem = m_state.problemsDrawn() != m_mirroredProblem;
    m_mirroredProblem = m_state.problemsDrawn();
    const auto mirrorText = [this, newProblem](const QString &name, const QString &text) {
        auto *box = static_cast<QLineEdit *>(control(name));
        if (newProblem && box->text() != text)
            box->setText(text);
    };
    for (Box slot : {Box::A, Box::I, Box::U, Box::E}) {
        mirrorText(widgetName(slot), m_state.boxText(slot));
        const bool visible = m_state.slotVisible(slot);
        control(widgetName(slot))->setVisible(visible);
        control(captionLabelOf(slot))->setVisible(visible);
    }
    if (m_state.hasWorkFields()) {
        mirrorText(u"Text10"_s, m_state.boxText(Box::WorkField1));
        mirrorText(u"Text11"_s, m_state.boxText(Box::WorkField2));
    }
    for (int p = 0; p < PromptCount; ++p)
        control(widgetName(Prompt(p)))->setVisible(m_state.promptVisible(Prompt(p)));

    mirrorText(u"Text8"_s, m_state.modelExpression());
    mirrorText(u"Text9"_s, m_state.modelAnswer());
    for (const QString &name : {u"Text8"_s, u"Text9"_s, u"Label21"_s})
        control(name)->setVisible(m_state.modelVisible());

    auto *expressionMark = static_cast<QLabel *>(control(u"Label19"_s));
    auto *answerMark = static_cast<QLabel *>(control(u"Label20"_s));
    expressionMark->setText(m_state.expressionMark());
    answerMark->setText(m_state.answerMark());
    expressionMark->setVisible(m_state.marksVisible());
    answerMark->setVisible(m_state.marksVisible());

    control(u"Command31"_s)->setEnabled(m_state.showModelEnabled());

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
    if (watched == control(u"Command31"_s)) {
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
