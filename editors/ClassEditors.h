#pragma once
// The built-in class editors the inspector's "..." reaches: string lists, fonts, bitmaps,
// icons, pictures and menus. Each is registered for its type name ("TStrings", "TFont",
// "TBitMap", "TIcon", "TPicture", "TMenuItem") before main, in every program linking the layer.
#include "engine/PropUni.h"

#include <string>

namespace oi {

// Edits a TStrings property in the "String Editor" dialog; OK refills the property's own list.
void EditStringsProperty(TPersistent* Instance, PPropInfo PropInfo, std::string& TypeName);
// Edits a TFont property in the font dialog (only existing fonts); OK writes the font through
// the property's setter.
void EditFontProperty(TPersistent* Instance, PPropInfo PropInfo, std::string& TypeName);
// Loads a TBitmap, TIcon or TPicture property's own graphic from a file chosen in the
// open-picture dialog; a loading error propagates after the dialog is released.
void EditPictureProperty(TPersistent* Instance, PPropInfo PropInfo, std::string& TypeName);

} // namespace oi
