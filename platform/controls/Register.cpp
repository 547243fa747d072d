#include "platform/classes/ClassRegistry.h"
#include "platform/controls/Animate.h"
#include "platform/controls/Application.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Grids.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Memo.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TreeView.h"

namespace oi {

void RegisterControlClasses()
{
    RegisterClasses({TForm::StaticClass(), TButton::StaticClass(), TEdit::StaticClass(), TPanel::StaticClass(),
                     TGroupBox::StaticClass(), TComboBox::StaticClass(), TSplitter::StaticClass(),
                     TImage::StaticClass(), TStatusBar::StaticClass(), THeaderControl::StaticClass(),
                     TPageControl::StaticClass(), TTabSheet::StaticClass(), TStringGrid::StaticClass(),
                     TMainMenu::StaticClass(), TPopupMenu::StaticClass(), TMenuItem::StaticClass(),
                     TListBox::StaticClass()});
    RegisterClasses({TLabel::StaticClass(), TBitBtn::StaticClass(), TMemo::StaticClass()});
    RegisterClasses({TTreeView::StaticClass(), TAnimate::StaticClass()});
    RegisterClasses({TFontDialog::StaticClass(), TOpenDialog::StaticClass(), TOpenPictureDialog::StaticClass()});
}

} // namespace oi
