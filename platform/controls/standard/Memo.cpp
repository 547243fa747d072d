/*
 * Wraps a Qt plain text editor as a memo and keeps its text and a string list in step. An edit
 * raises Qt's textChanged, which reaches TextChanged through the bridge and refills the list; a
 * change of the list reaches LinesChanged, which sets the editor's text. FSyncing is shared by
 * both and stops either from answering the other. The editor subclass asks the memo about Return
 * and the length limit before it lets input through.
 */
#include "platform/controls/standard/Memo.h"

#include "platform/controls/qt/QtControls.h"
#include "platform/typinfo/Publish.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace oi {

// The Qt editor: leaves Return to the form when the memo does not want it, and keeps what the
// user adds within MaxLength.
class QtMemo : public QPlainTextEdit {
public:
    // Null until the constructor sets it and again once the memo is destroyed, so the handlers
    // test it before use.
    TMemo* Memo = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (isReturn && Memo && !Memo->WantReturns() && !(event->modifiers() & Qt::ControlModifier)) {
            // An ignored key event goes on to the parent widget, which is how Return reaches the
            // form.
            event->ignore();
            return;
        }
        if (isReturn && !isReadOnly()) {
            // One kind of line break whatever the modifiers, so that lines and blocks agree.
            if (Room() > 0)
                textCursor().insertBlock();
            event->accept();
            return;
        }
        bool types = !event->text().isEmpty() && event->text()[0] >= QChar(' ') && !(event->modifiers() & Qt::ControlModifier);
        // Typing that does not fit is accepted, so it is swallowed here instead of going to the
        // parent. Backspace yields a control character below the space and still works when the
        // memo is full.
        if (types && !isReadOnly() && Room() < event->text().size()) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    void insertFromMimeData(const QMimeData* source) override
    {
        if (!source->hasText() || isReadOnly())
            return;
        QString text = source->text();
        // Done before cutting, so a line break counts as one character: "a\r\nb" takes 3, not 4.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // Room is negative when code has set a text longer than the limit. QString::left returns
        // the whole string for a negative count, so it is raised to 0 first.
        insertPlainText(text.left(std::max<qsizetype>(Room(), 0)));
    }

private:
    // Characters that may still be added, the selection being replaced.
    qsizetype Room() const
    {
        if (!Memo || Memo->MaxLength() == 0)
            return std::numeric_limits<qsizetype>::max();
        // Qt counts the end of the last block as a character, so an empty document reports 1. With
        // MaxLength 10, a text of 10 and 3 characters selected, the result is 10 - (10 - 3) = 3.
        qsizetype length = document()->characterCount() - 1;
        qsizetype selected = textCursor().selectionEnd() - textCursor().selectionStart();
        return Memo->MaxLength() - (length - selected);
    }
};

// Makes QtMemo the widget type behind a TMemo. The specialisation must stand before the first use
// that needs it, such as the constructor below.
template <>
struct TQtSide<TMemo> {
    using Widget = QtMemo;
};

OI_PUBLISH(TMemo, cls)
{
    cls.Publish({"Align", "Color", "Ctl3D", "DragCursor", "DragMode", "Enabled", "Font", "ParentColor", "ParentCtl3D",
                 "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible"})
       .Property("Alignment", &TMemo::Alignment, &TMemo::SetAlignment, taLeftJustify)
       .Property("Lines", &TMemo::Lines, &TMemo::SetLines)
       .Property("MaxLength", &TMemo::MaxLength, &TMemo::SetMaxLength, 0)
       .Property("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly, false)
       .Property("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars, ssNone)
       .Property("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns, true)
       .Property("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs, false)
       .Property("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap, true)
       .Event("OnChange", &TMemo::OnChange)
       .Publish({"OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown",
                 "OnMouseMove", "OnMouseUp"});
}

TMemo::TMemo(TComponent* owner) : TWinControl(owner, MakePrivate<TMemo>()), FLines(std::make_unique<TStringList>())
{
    QtMemo* editor = QtWidgetOf(this);
    editor->Memo = this;
    // Matches the initial FWantTabs of false; SetWantTabs keeps the two opposite from then on.
    editor->setTabChangesFocus(true);
    // In a Qt scroll area the viewport receives the mouse events, not the editor itself.
    FPrivate->Bridge->WatchMouseOf(editor->viewport());
    FLines->OnChange = TNotifyEvent(this, &TMemo::LinesChanged);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 185, 89);
    ApplyWrap();
    // Connected last, so the set-up above raises no OnChange. The bridge is the context object, so
    // the connection ends with it.
    QObject::connect(editor, &QPlainTextEdit::textChanged, FPrivate->Bridge, [this, bridge = FPrivate->Bridge] {
        bridge->Dispatch([this](TControl&) { TextChanged(); });
    });
}

TMemo::~TMemo()
{
    // The widget outlives this object when it is still busy with an event; it reports no more.
    QtWidgetOf(this)->Memo = nullptr;
}

TStrings* TMemo::Lines() const { return FLines.get(); }
void TMemo::SetLines(TStrings* lines) { FLines->Assign(lines); }

std::string TMemo::Text() const { return FromQString(QtWidgetOf(this)->toPlainText()); }
std::u16string TMemo::WideText() const { return FromQStringWide(QtWidgetOf(this)->toPlainText()); }

void TMemo::SetText(const std::string& text) { QtWidgetOf(this)->setPlainText(ToQString(text)); }

void TMemo::LinesChanged(TObject*)
{
    if (FSyncing)
        return;
    FSyncing = true;
    // One text line per entry and no more: a line break after the last would show an empty
    // line that becomes an entry as soon as the user types after it.
    std::string text = FLines->Text();
    // The list's text ends each entry with a break, so "a" and "b" arrive as "a\nb\n" and show as
    // "a\nb".
    if (!text.empty())
        text.pop_back();
    // Raises textChanged, so TextChanged still runs and calls OnChange, but FSyncing keeps it from
    // refilling the list.
    QtWidgetOf(this)->setPlainText(ToQString(text));
    FSyncing = false;
}

void TMemo::TextChanged()
{
    if (!FSyncing) {
        // Held until after EndUpdate: a notice from the list would otherwise lead LinesChanged to
        // set the whole text again, losing the cursor position and undo history while the user
        // types.
        FSyncing = true;
        QTextDocument* document = QtWidgetOf(this)->document();
        FLines->BeginUpdate();
        FLines->Clear();
        // Every line shown is an entry; an empty text has none.
        if (!document->isEmpty())
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
                FLines->Add(FromQString(block.text()));
        FLines->EndUpdate();
        FSyncing = false;
    }
    // Outside the test, so a change made through the list is reported too.
    OnChange(this);
}

void TMemo::SetWordWrap(bool value)
{
    FWordWrap = value;
    ApplyWrap();
}

void TMemo::SetScrollBars(TScrollStyle value)
{
    FScrollBars = value;
    ApplyWrap();
}

// Derives the editor's settings from FWordWrap and FScrollBars together, so both setters call it.
// FWordWrap itself is left alone: with ssBoth a wrapping memo stops wrapping, and going back to
// ssVertical brings it back.
void TMemo::ApplyWrap()
{
    QtMemo* editor = QtWidgetOf(this);
    bool horizontal = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    bool vertical = FScrollBars == ssVertical || FScrollBars == ssBoth;
    editor->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    editor->setLineWrapMode(FWordWrap && !horizontal ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetWantTabs(bool value)
{
    FWantTabs = value;
    QtWidgetOf(this)->setTabChangesFocus(!value);
}

bool TMemo::ReadOnly() const { return QtWidgetOf(this)->isReadOnly(); }
void TMemo::SetReadOnly(bool value) { QtWidgetOf(this)->setReadOnly(value); }

void TMemo::SetAlignment(TAlignment value)
{
    // Indexed by the value of TAlignment, so the entries must follow its order.
    static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    FAlignment = value;
    QTextDocument* document = QtWidgetOf(this)->document();
    // The current option is changed and put back, which preserves its other settings.
    QTextOption option = document->defaultTextOption();
    option.setAlignment(horizontal[value]);
    document->setDefaultTextOption(option);
}

} // namespace oi
