# Hosts written before the controls had family folders include the old paths
# (platform/controls/StdCtrls.h, ...): each must compile on its own, against the installed
# library as in the tree, and bring the classes it always brought. `controls` names the target
# that links the controls layer.
function(check_old_include_paths controls)
  foreach(entry
      "Animate:TAnimate" "Buttons:TBitBtn" "ComCtrls:TStatusBar" "ComboBox:TComboBox"
      "Dialogs:TFontDialog" "ExtCtrls:TSplitter" "Grids:TStringGrid" "Memo:TMemo"
      "Menus:TMainMenu" "StdCtrls:TButton" "TreeView:TTreeView" "ListBox:TListBox,TComboBox")
    string(REPLACE ":" ";" entry "${entry}")
    list(GET entry 0 header)
    list(GET entry 1 classes)
    add_library(old_include_path_${header} OBJECT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/OldIncludePath.cpp)
    target_compile_definitions(old_include_path_${header} PRIVATE
      "OLD_HEADER=\"platform/controls/${header}.h\"" "OLD_CLASSES=${classes}")
    target_link_libraries(old_include_path_${header} PRIVATE ${controls})
  endforeach()
endfunction()
