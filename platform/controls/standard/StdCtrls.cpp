/*
 * Puts a button, a one-line edit, a panel, a group box and a label on top of Qt widgets and
 * publishes their properties and events by name. Setters usually keep the value in a field and
 * then push it to the Qt widget or ask for a repaint; the edit leaves its text and read-only state
 * in the widget alone. The panel and the label draw themselves through a Paint callback set in
 * their constructors. Qt signals come back through the control's Bridge, whose Dispatch runs the
 * control's reaction. Label changes that affect its size meet in Changed, which holds the fit back
 * during loading so that Loaded can do it once.
 */
#include "platform/controls/standard/StdCtrls.h"

#include "platform/controls/Forms.h"
#include "platform/controls/standard/qt/QtStandard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Publish.h"

#include <QPainter>
#include <QShortcut>
#include <QTimer>

#include <limits>

namespace oi {

OI_PUBLISH(TButton, cls)
{
    // The trailing values of Cancel, Default and ModalResult repeat the initial values of their
    // fields in the class; keep the two in step.
    cls.Publish({"DragCursor", "DragMode", "Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint",
                 "TabOrder", "TabStop", "Visible"})
       .Property("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
       .Property("Caption", &TButton::Caption, &TButton::SetCaption)
       .Property("Default", &TButton::Default, &TButton::SetDefault, false)
       .Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, mrNone)
       .Publish({"OnClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
                 "OnMouseUp"});
}

TButton::TButton(TComponent* owner) : TWinControl(owner, MakePrivate<TButton>())
{
    auto button = QtWidgetOf(this);
    // In a dialog Qt would otherwise let a focused button take over as the default one. Here
    // PressAsDialogButton decides which button answers Return.
    button->setAutoDefault(false);
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
    // The Bridge is the connection's context object, so the connection ends with it. The lambda
    // captures the bridge rather than this and gets the control from Dispatch.
    QObject::connect(button, &QPushButton::clicked, FPrivate->Bridge, [bridge = FPrivate->Bridge] {
        bridge->Dispatch([](TControl& control) { control.Click(); });
    });
}

void TButton::SetText(const std::string& text)
{
    TWinControl::SetText(text);
    // The Qt button draws this text itself and takes "&x" in it as the shortcut Alt+x.
    QtWidgetOf(this)->setText(ToQString(text));
}

void TButton::SetDefault(bool value)
{
    FDefault = value;
    QtWidgetOf(this)->setDefault(value);
}

// The form learns the result before OnClick runs, so a handler may free the button.
void TButton::Click()
{
    if (FModalResult != mrNone)
        if (TCustomForm* form = GetParentForm())
            form->SetModalResult(FModalResult);
    TWinControl::Click();
}

bool TButton::PressAsDialogButton(uint16_t key, bool focused)
{
    // Return asks for focus or Default, Escape for Cancel alone, and other keys give false. A
    // focused button without Cancel therefore ignores Escape, and an unfocused one without Default
    // ignores Return.
    bool answers = key == VK_RETURN ? focused || Default() : key == VK_ESCAPE && Cancel();
    if (!answers)
        return false;
    // Pressed as by the mouse, so its click goes through the guarded dispatch.
    QtWidgetOf(this)->click();
    // The click may have freed the button, so nothing from here on may touch a member.
    return true;
}

OI_PUBLISH(TEdit, cls)
{
    cls.Publish({"Color", "Ctl3D", "DragCursor", "DragMode", "Enabled", "Font", "ParentColor", "ParentCtl3D",
                 "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible"})
       .Property("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect, true)
       .Property("CharCase", &TEdit::CharCase, &TEdit::SetCharCase, ecNormal)
       .Property("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength, 0)
       .Property("PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar, '\0')
       .Property("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly, false)
       .Property("Text", &TEdit::Text, &TEdit::SetText)
       .Event("OnChange", &TEdit::OnChange)
       .Publish({"OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown",
                 "OnMouseMove", "OnMouseUp"});
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner, MakePrivate<TEdit>())
{
    auto edit = QtWidgetOf(this);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, 21);
    // textChanged, unlike textEdited, also fires when code sets the text, which is how OnChange
    // covers both.
    QObject::connect(edit, &QLineEdit::textChanged, FPrivate->Bridge, [this, bridge = FPrivate->Bridge] {
        bridge->Dispatch([this](TControl&) { TextChanged(); });
    });
}

// The Qt widget holds the text and the control keeps no copy, so typed text needs no syncing back.
std::string TEdit::Text() const { return FromQString(QtWidgetOf(this)->text()); }
std::u16string TEdit::WideText() const { return FromQStringWide(QtWidgetOf(this)->text()); }

void TEdit::SetText(const std::string& text)
{
    // The case is changed before the widget gets the text, so OnChange runs once and sees the
    // final form. Qt emits nothing when the new text equals the old, and OnChange then stays
    // silent.
    std::string cased = FCharCase == ecUpperCase ? UpperCase(text) : FCharCase == ecLowerCase ? LowerCase(text) : text;
    auto edit = QtWidgetOf(this);
    edit->setText(ToQString(cased));
}

void TEdit::TextChanged() { OnChange(this); }

void TEdit::SetMaxLength(int32_t length)
{
    // Zero means no limit here but "no characters" to Qt, hence the translation: -5 becomes 0 and
    // reaches Qt as the largest int, while 10 is passed on as 10. Qt cuts a text that is already
    // longer than the new limit.
    FMaxLength = std::max(length, 0);
    QtWidgetOf(this)->setMaxLength(FMaxLength == 0 ? std::numeric_limits<int>::max() : FMaxLength);
}

bool TEdit::ReadOnly() const { return QtWidgetOf(this)->isReadOnly(); }
void TEdit::SetReadOnly(bool value) { QtWidgetOf(this)->setReadOnly(value); }

void TEdit::SetCharCase(TEditCharCase value)
{
    FCharCase = value;
    // Existing text is converted at once. Going back to ecNormal leaves it as it is, because the
    // earlier spelling was not kept.
    if (value != ecNormal)
        SetText(Text());
}

void TEdit::SetPasswordChar(char value)
{
    FPasswordChar = value;
    // Only zero or non-zero matters to the widget; the character itself stays in the field for the
    // getter.
    QtWidgetOf(this)->setEchoMode(value ? QLineEdit::Password : QLineEdit::Normal);
}

int32_t TEdit::SelStart() const
{
    auto edit = QtWidgetOf(this);
    // selectionStart gives -1 when nothing is selected, so the caret position stands in. With
    // characters 2 to 4 selected the result is 2; with just a caret after the third character it
    // is 3.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

void TEdit::SetSelStart(int32_t value)
{
    // Moving the caret this way drops the selection, so SelStart has to be set before SelLength.
    QtWidgetOf(this)->setCursorPosition(value);
}

int32_t TEdit::SelLength() const { return static_cast<int32_t>(QtWidgetOf(this)->selectedText().size()); }

void TEdit::SetSelLength(int32_t value)
{
    auto edit = QtWidgetOf(this);
    // The selection grows from the present start: SetSelStart(2) followed by SetSelLength(3)
    // selects characters 2, 3 and 4, counted from 0.
    edit->setSelection(SelStart(), value);
}

std::string TEdit::SelText() const { return FromQString(QtWidgetOf(this)->selectedText()); }

// QLineEdit::insert first deletes the selected text, so this replaces the selection, or inserts at
// the caret when there is none.
void TEdit::SetSelText(const std::string& text) { QtWidgetOf(this)->insert(ToQString(text)); }

void TEdit::SelectAll() { QtWidgetOf(this)->selectAll(); }

void TEdit::DoEnter()
{
    TWinControl::DoEnter();
    if (FAutoSelect && !ReadOnly()) {
        // Qt places the caret after the focus event; select once that is done.
        QLineEdit* edit = QtWidgetOf(this);
        // The edit is the timer's context object: if it is destroyed before the event loop runs
        // again, the call is dropped and the captured pointer is never used.
        QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
}

void TEdit::KeyPress(char& key)
{
    // The base goes first, so a key it replaces is still put into the right case below. Only the
    // letters a to z and A to Z are mapped.
    TWinControl::KeyPress(key);
    if (FCharCase == ecUpperCase && key >= 'a' && key <= 'z')
        key = static_cast<char>(key - 'a' + 'A');
    else if (FCharCase == ecLowerCase && key >= 'A' && key <= 'Z')
        key = static_cast<char>(key - 'A' + 'a');
}

OI_PUBLISH(TPanel, cls)
{
    cls.Publish({"Align", "Color", "Ctl3D", "DragCursor", "DragMode", "Enabled", "Font", "ParentColor", "ParentCtl3D",
                 "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible"})
       .Property("Alignment", &TPanel::Alignment, &TPanel::SetAlignment, taCenter)
       .Property("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, bvNone)
       .Property("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, bvRaised)
       .Property("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1)
       .Property("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, 0)
       .Property("Caption", &TPanel::Caption, &TPanel::SetCaption)
       .Publish({"OnClick", "OnDblClick", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"});
}

TPanel::TPanel(TComponent* owner) : TWinControl(owner)
{
    FPrivate->ClickOnRelease = true;
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
    FPrivate->Paint = [this](QPainter& painter) {
        QRect r = FPrivate->Widget->rect();
        // Draws FBevelWidth nested one-pixel frames and leaves r as the area inside them. bvNone
        // takes no room at all, while bvSpace takes the room without drawing.
        auto bevel = [&](TBevelCut cut) {
            if (cut == bvNone)
                return;
            QColor light = ToQColor(clBtnHighlight), dark = ToQColor(clBtnShadow);
            // Light on the top and left looks raised; swapping the two colours makes the same
            // lines look sunken.
            if (cut == bvLowered)
                std::swap(light, dark);
            for (int i = 0; i < FBevelWidth; ++i) {
                if (cut != bvSpace) {
                    painter.setPen(light);
                    painter.drawLine(r.topLeft(), r.topRight());
                    painter.drawLine(r.topLeft(), r.bottomLeft());
                    // The dark lines come second and so own the bottom-left and top-right corners,
                    // which both colours touch.
                    painter.setPen(dark);
                    painter.drawLine(r.bottomLeft(), r.bottomRight());
                    painter.drawLine(r.topRight(), r.bottomRight());
                }
                r.adjust(1, 1, -1, -1);
            }
        };
        bevel(FBevelOuter);
        r.adjust(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth);
        bevel(FBevelInner);
        if (!Caption().empty()) {
            // Indexed by TAlignment, so the order must follow the enum: left, right, then centre,
            // which has the value 2.
            static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
            painter.setPen(ToQColor(Font()->Color()));
            painter.setFont(ToQFont(*Font()));
            painter.drawText(r, int(horizontal[FAlignment] | Qt::AlignVCenter), ToQString(Caption()));
        }
    };
    UpdateFrame();
}

// Children stay inside the bevels and the border.
void TPanel::UpdateFrame()
{
    // Must add up to what Paint takes off r. With an outer and an inner bevel of width 2 and a
    // border of 3 the inset is 2 + 3 + 2 = 7; bvSpace counts as a bevel in both places.
    int inset = (FBevelOuter != bvNone ? FBevelWidth : 0) + FBorderWidth + (FBevelInner != bvNone ? FBevelWidth : 0);
    // The margins are set before the children are realigned, so the new inset is already in place.
    FPrivate->Widget->setContentsMargins(inset, inset, inset, inset);
    AlignControls();
    FPrivate->Widget->update();
}

void TPanel::SetBevelOuter(TBevelCut value) { FBevelOuter = value; UpdateFrame(); }
void TPanel::SetBevelInner(TBevelCut value) { FBevelInner = value; UpdateFrame(); }
// At least 1, so a bevel is switched off by bvNone and not by its width.
void TPanel::SetBevelWidth(int32_t value) { FBevelWidth = std::max(value, 1); UpdateFrame(); }
void TPanel::SetBorderWidth(int32_t value) { FBorderWidth = std::max(value, 0); UpdateFrame(); }
// Only the caption moves, so a repaint is enough and the children stay where they are.
void TPanel::SetAlignment(TAlignment value) { FAlignment = value; FPrivate->Widget->update(); }

void TPanel::SetText(const std::string& text)
{
    TWinControl::SetText(text);
    FPrivate->Widget->update();
}

OI_PUBLISH(TGroupBox, cls)
{
    cls.Publish({"Align", "Color", "Ctl3D", "DragCursor", "DragMode", "Enabled", "Font", "ParentColor", "ParentCtl3D",
                 "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible"})
       .Property("Caption", &TGroupBox::Caption, &TGroupBox::SetCaption)
       .Publish({"OnClick", "OnDblClick", "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner, MakePrivate<TGroupBox>())
{
    FPrivate->ClickOnRelease = true;
    SetBounds(0, 0, 185, 105);
}

void TGroupBox::SetText(const std::string& text)
{
    TWinControl::SetText(text);
    QtWidgetOf(this)->setTitle(ToQString(text));
}

OI_PUBLISH(TLabel, cls)
{
    cls.Publish({"Align", "Color", "DragCursor", "DragMode", "Enabled", "Font"})
       .Publish("ParentColor", true)
       .Publish({"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Visible"})
       .Property("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, taLeftJustify)
       .Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
       .Property("Caption", &TLabel::Caption, &TLabel::SetCaption)
       .Property("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
       .Property("Layout", &TLabel::Layout, &TLabel::SetLayout, tlTop)
       .Property("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar, true)
       .Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false)
       .Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false)
       .Publish({"OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

TLabel::TLabel(TComponent* owner) : TControl(owner)
{
    FPrivate->ClickOnRelease = true;
    // Agrees with the true published for ParentColor above.
    SetParentColor(true);
    SetBounds(0, 0, 65, 17);
    FPrivate->Paint = [this](QPainter& painter) {
        QWidget* widget = FPrivate->Widget;
        painter.setPen(Enabled() ? widget->palette().color(QPalette::WindowText) : ToQColor(clGrayText));
        painter.drawText(widget->rect(), DrawFlags(), ToQString(Caption()));
    };
}

TLabel::~TLabel() = default;

// Both Paint and AdjustBounds use these flags, so the caption is measured with the same wrapping
// and accelerator rules it is drawn with.
int TLabel::DrawFlags() const
{
    // Both tables are indexed by enum value and must keep the order of TAlignment and TTextLayout:
    // taCenter with tlBottom picks the third entry of each.
    static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    static constexpr Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    int flags = int(horizontal[FAlignment] | vertical[FLayout]);
    if (FWordWrap)
        flags |= Qt::TextWordWrap;
    if (FShowAccelChar)
        flags |= Qt::TextShowMnemonic;
    return flags;
}

void TLabel::SetText(const std::string& text)
{
    TControl::SetText(text);
    // The accelerator is read from the caption, so it is rebuilt only after the base has taken the
    // new text.
    UpdateAccelerator();
    Changed();
}

void TLabel::SetAutoSize(bool value)
{
    FAutoSize = value;
    Changed();
}

void TLabel::SetAlignment(TAlignment value)
{
    FAlignment = value;
    FPrivate->Widget->update();
}

void TLabel::SetLayout(TTextLayout value)
{
    FLayout = value;
    FPrivate->Widget->update();
}

void TLabel::SetWordWrap(bool value)
{
    FWordWrap = value;
    Changed();
}

void TLabel::SetTransparent(bool value)
{
    FTransparent = value;
    // Whether the background is filled depends on FTransparent as well as on the colour, and
    // ColorChanged works it out from both.
    ColorChanged();
    FPrivate->Widget->update();
}

void TLabel::SetShowAccelChar(bool value)
{
    FShowAccelChar = value;
    UpdateAccelerator();
    Changed();
}

void TLabel::ColorChanged()
{
    TControl::ColorChanged();
    FPrivate->SetFillBackground(!FTransparent && Color() != clNone);
}

void TLabel::FontChanged()
{
    TControl::FontChanged();
    Changed();
}

// While a form file is read the caption, font and bounds arrive in any order: the fit waits
// for Loaded.
void TLabel::Changed()
{
    if (FAutoSize && !ComponentState().Contains(csLoading))
        AdjustBounds();
    FPrivate->Widget->update();
}

void TLabel::Loaded()
{
    TControl::Loaded();
    // Calls AdjustBounds directly instead of Changed, so the fit does not depend on csLoading
    // being cleared already.
    if (FAutoSize)
        AdjustBounds();
}

void TLabel::AdjustBounds()
{
    QFontMetrics metrics(FPrivate->Widget->font());
    QString text = ToQString(Caption());
    // Only the size is wanted, so the alignment bits go. Wrapping and the accelerator flag stay,
    // since they change the measure.
    int flags = DrawFlags() & ~int(Qt::AlignVertical_Mask | Qt::AlignHorizontal_Mask);
    if (FWordWrap) {
        // The width is fixed, at least 1, and the height of 1 << 20 pixels is in effect unlimited,
        // so the text can wrap to as many lines as it needs.
        QRect needed = metrics.boundingRect(QRect(0, 0, std::max(Width(), 1), 1 << 20), flags, text);
        SetBounds(Left(), Top(), Width(), std::max(needed.height(), metrics.height()));
        return;
    }
    QSize needed = metrics.size(flags, text);
    // An empty caption still gets the height of one line.
    int32_t width = needed.width(), height = std::max(needed.height(), metrics.height());
    // The edge the text is aligned to stays where it is.
    int32_t left = FAlignment == taRightJustify ? Left() + Width() - width
                 : FAlignment == taCenter       ? Left() + (Width() - width) / 2
                                                : Left();
    SetBounds(left, Top(), width, height);
}

void TLabel::UpdateAccelerator()
{
    QWidget* widget = FPrivate->Widget;
    // Each run removes the former shortcut, so the label has at most one; otherwise an old letter
    // would go on working after the caption changed. Deleting the null from a failed search is
    // harmless.
    delete widget->findChild<QShortcut*>(QString(), Qt::FindDirectChildrenOnly);
    // "&Name" gives Alt+N. A caption without a single "&", or ShowAccelChar off, gives an empty
    // key and no shortcut.
    QKeySequence key = FShowAccelChar ? QKeySequence::mnemonic(ToQString(Caption())) : QKeySequence();
    if (key.isEmpty())
        return;
    auto shortcut = new QShortcut(key, widget);
    QObject::connect(shortcut, &QShortcut::activated, FPrivate->Bridge,
                     [this, bridge = FPrivate->Bridge] { bridge->Dispatch([this](TControl&) { Accelerate(); }); });
}

void TLabel::Accelerate()
{
    if (TWinControl* target = FocusControl(); target && target->CanFocus())
        target->SetFocus();
}

} // namespace oi
