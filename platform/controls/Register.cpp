#include "platform/controls/extras/Animate.h"
#include "platform/controls/Application.h"
#include "platform/controls/standard/Buttons.h"
#include "platform/controls/extras/ComCtrls.h"
#include "platform/controls/lists/ComboBox.h"
#include "platform/controls/dialogs/Dialogs.h"
#include "platform/controls/extras/ExtCtrls.h"
#include "platform/controls/grid/Grids.h"
#include "platform/controls/lists/ListBox.h"
#include "platform/controls/standard/Memo.h"
#include "platform/controls/menus/Menus.h"
#include "platform/controls/standard/StdCtrls.h"
#include "platform/controls/tree/TreeView.h"

namespace oi {

// Published classes are known to form files from start-up on, but only those of modules
// that are linked, and this library is static: a module nothing refers to is left out, and
// a form file naming its classes would fail. One class record of each module refers to it.
void LinkControlModules()
{
    // Volatile, so the references reach the linker however the compiler optimises.
    static TClass (*volatile const modules[])() = {
        &TAnimate::StaticClass,   &TBitBtn::StaticClass,      &TStatusBar::StaticClass, &TComboBox::StaticClass,
        &TFontDialog::StaticClass, &TOpenDialog::StaticClass, &TSplitter::StaticClass,   &TStringGrid::StaticClass,
        &TListBox::StaticClass,   &TMemo::StaticClass,        &TMainMenu::StaticClass,  &TButton::StaticClass,
        &TTreeView::StaticClass,
    };
    (void)modules[0];
}

} // namespace oi
