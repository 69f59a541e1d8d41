// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetWindow.h"

#include "Appearance.h"
#include "Keypad.h"
#include "ProblemBank.h"
#include "PromptLabel.h"
#include "PupilBox.h"
#include "SheetLayout.h"
#include "foundations/Twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <cmath>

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
    return Prompt::Label2;
}

void paint(QWidget *widget, QPalette::ColorRole role, Rgb colour)
{
    if (colour == NoColour)
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, QColor::fromRgb(colour));
    widget->setPalette(palette);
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

FontSpec keyFont(KeyFont font)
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
QString boxDescription(const QString &name)
{
    static const QHash<QString, QString> names{
        {u"Text1"_s, u"式"_s},          {u"Text2"_s, u"答え"_s},          {u"Text3"_s, u"メモ"_s},
        {u"Text4"_s, u"（ア）"_s},      {u"Text5"_s, u"（イ）"_s},        {u"Text6"_s, u"（ウ）"_s},
        {u"Text7"_s, u"（エ）"_s},      {u"Text8"_s, u"解答の式"_s},      {u"Text9"_s, u"解答の答え"_s},
        {u"Text10"_s, u"作業欄1"_s},    {u"Text11"_s, u"作業欄2"_s}};
    return names.value(name);
}

// Sized to its caption: the line box of the font, widened where the glyphs'
// ink reaches beyond it (a full-width bracket rises above the ascent of the
// faces that stand in for "ＭＳ Ｐゴシック").
void sizeToCaption(QLabel *label)
{
    const QFontMetricsF metrics(label->font(), label);
    const QRectF ink = metrics.tightBoundingRect(label->text());
    const int above = qMax(0, int(std::ceil(-ink.top() - metrics.ascent())));
    const int below = qMax(0, int(std::ceil(ink.bottom() - metrics.descent())));
    label->setContentsMargins(0, above, 0, below);
    label->resize(label->sizeHint());
}

} // namespace

SheetWindow::SheetWindow(const ProblemBank &bank, RandomSource &random, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_state(bank, random)
    , m_set(bank.setNumber())
{
    setObjectName(u"Form"_s + QString::number(m_set));
    setWindowTitle(bank.windowCaption());
    setAutoFillBackground(true);
    paint(this, QPalette::Window, SheetBackground);
    setFont(drillFont(WindowFont));

    build();
    applyGeometry();

    connect(&m_state, &SheetState::changed, this, &SheetWindow::mirror);
    connect(&m_state, &SheetState::focusRequested, this, [this](InputBox box) {
        m_inputs[index(box)]->setFocus(Qt::OtherFocusReason);
    });

    m_state.load();
    mirror();
    // Text1 is first in the tab order: it has the focus when the sheet shows.
    m_inputs[index(InputBox::Text1)]->setFocus(Qt::TabFocusReason);
}

SheetWindow::~SheetWindow() = default;

void SheetWindow::build()
{
    const ProblemBank &bank = m_state.bank();
    for (const ControlSpec &spec : sheetControls()) {
        if (!spec.onSheet(m_set))
            continue;
        const QString name = QString::fromUtf16(spec.name);
        const QString caption = spec.caption ? QString::fromUtf16(spec.caption)
                                             : bank.promptCaption(promptNamed(name));
        QWidget *widget = nullptr;
        switch (spec.kind) {
        case ControlKind::Label: {
            auto *label = spec.look & WordWrap ? new PromptLabel(caption, this) : new QLabel(caption, this);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setAutoFillBackground(true);
            if (spec.look & SingleBorder)
                label->setFrameStyle(QFrame::Box | QFrame::Plain);
            paint(label, QPalette::Window, spec.background);
            paint(label, QPalette::WindowText, spec.foreground);
            widget = label;
            break;
        }
        case ControlKind::TextBox: {
            QLineEdit *edit = nullptr;
            if (name == u"Text1" || name == u"Text2" || name == u"Text3") {
                auto *box = new PupilBox(this);
                const InputBox which = name == u"Text1" ? InputBox::Text1
                                       : name == u"Text2" ? InputBox::Text2
                                                          : InputBox::Text3;
                m_inputs[index(which)] = box;
                connect(box, &PupilBox::gotFocus, this, [this, which] { m_state.boxGotFocus(which); });
                connect(box, &PupilBox::edited, this, [this, which] { syncInput(which); });
                edit = box;
            } else {
                edit = new QLineEdit(this);
            }
            edit->setText(caption);
            edit->setFrame(!(spec.look & Borderless));
            edit->setAlignment(spec.look & Centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            edit->setAccessibleName(boxDescription(name));
            paint(edit, QPalette::Base, spec.background);
            widget = edit;
            break;
        }
        case ControlKind::Button: {
            auto *button = new QPushButton(caption, this);
            button->setAutoDefault(name != u"Command31");
            paint(button, QPalette::Button, spec.background);
            widget = button;
            break;
        }
        case ControlKind::Frame: {
            auto *frame = new QGroupBox(caption, this);
            frame->setAutoFillBackground(true);
            paint(frame, QPalette::Window, spec.background);
            widget = frame;
            break;
        }
        }
        widget->setObjectName(name);
        widget->setFont(drillFont(spec.font[m_set - 1]));
        m_controls.insert(name, widget);
        if (spec.kind == ControlKind::Frame)
            buildKeypad(widget);
    }

    control(u"Label19"_s)->setAccessibleDescription(u"式の採点"_s);
    control(u"Label20"_s)->setAccessibleDescription(u"答えの採点"_s);
    control(u"Command31"_s)->setAccessibleDescription(u"押している間、解答を表示します"_s);
    control(u"Command31"_s)->installEventFilter(this);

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
        paint(button, QPalette::Button, keyColour(key.colour));
        button->setAccessibleDescription(key.clears() ? u"入力欄を空にします"_s
                                                                      : u"入力欄に書き込みます"_s);
        const QString text = key.caption();
        if (key.clears()) {
            connect(button, &QPushButton::clicked, &m_state, &SheetState::clearKey);
        } else {
            connect(button, &QPushButton::clicked, this, [this, text] { m_state.pressKey(text); });
        }
        m_controls.insert(name, button);
        m_keys.append({button, key.command});
    }
}

void SheetWindow::applyGeometry()
{
    const qreal dpiX = logicalDpiX();
    const qreal dpiY = logicalDpiY();
    const auto x = [dpiX](int twips) { return twipsToPixels(twips, dpiX); };
    const auto y = [dpiY](int twips) { return twipsToPixels(twips, dpiY); };

    const SheetSpec sheet = sheetSpec(m_set);
    setFixedSize(x(sheet.clientWidth), y(sheet.clientHeight));

    QPoint frameOrigin;
    for (const ControlSpec &spec : sheetControls()) {
        QWidget *widget = control(QString::fromUtf16(spec.name));
        if (!widget)
            continue;
        const TwipsRect &r = spec.place[m_set - 1];
        const QRect rect(x(r.left), y(r.top), x(r.width), y(r.height));
        widget->setGeometry(rect);
        if (spec.kind == ControlKind::Frame)
            frameOrigin = rect.topLeft();
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (spec.look & GrowDown)
                label->resize(rect.width(), label->heightForWidth(rect.width()));
            else if (spec.look & AutoSize)
                sizeToCaption(label);
        }
    }
    // Keys are placed in window coordinates, over the frame that holds them.
    for (const KeyDefinition &key : keypadOf(m_set)) {
        QWidget *button = control(u"Command"_s + QString::number(key.command));
        button->setGeometry(QRect(x(key.left), y(key.top), x(key.width), y(key.height))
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
    static_cast<QLabel *>(control(u"Label6"_s))->setText(m_state.problemTypeText());
    static_cast<QLabel *>(control(u"Label1"_s))->setText(m_state.focusTracker());

    const auto mirrorText = [this](const QString &name, const QString &text) {
        // Only what the state changed: a value box the pupil typed into
        // keeps that text until the next problem writes it.
        const auto last = m_mirroredTexts.constFind(name);
        if (last == m_mirroredTexts.cend() || *last != text) {
            static_cast<QLineEdit *>(control(name))->setText(text);
            m_mirroredTexts.insert(name, text);
        }
    };
    for (Box slot : {Box::A, Box::I, Box::U, Box::E}) {
        mirrorText(widgetName(slot), m_state.boxText(slot));
        const bool visible = m_state.slotVisible(slot);
        control(widgetName(slot))->setVisible(visible);
        control(captionLabelOf(slot))->setVisible(visible);
    }
    if (m_state.hasWorkFields()) {
        mirrorText(u"Text10"_s, m_state.boxText(Box::Text10));
        mirrorText(u"Text11"_s, m_state.boxText(Box::Text11));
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

    for (InputBox box : {InputBox::Text1, InputBox::Text2, InputBox::Text3}) {
        PupilBox *edit = m_inputs[index(box)];
        if (edit->editState() != m_state.input(box))
            edit->setEditState(m_state.input(box));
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

void SheetWindow::closeSheet()
{
    m_closing = true;
    close();
}

void SheetWindow::closeEvent(QCloseEvent *event)
{
    // The sheet has no close button; a close from the window manager does
    // what "終了" does.
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    Q_EMIT closeRequested();
}

void SheetWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    if (QScreen *screen = this->screen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        screen->availableGeometry()));
    if (QWindow *window = windowHandle())
        connect(window, &QWindow::screenChanged, this, [this] { applyGeometry(); });
}

} // namespace bunsho
