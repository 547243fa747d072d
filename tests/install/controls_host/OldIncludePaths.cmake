# Hosts written before the controls had family folders include the old paths
# (platform/controls/StdCtrls.h, ...): each must compile on its own, against the installed
# library as in the tree, and bring the classes it always brought. `controls` names the target
# that links the controls layer.
function(check_old_include_paths controls)
  foreach(entry
      "Animate:oi::TAnimate" "Buttons:oi::TBitBtn" "ComCtrls:oi::TStatusBar" "ComboBox:oi::TComboBox"
      "Dialogs:oi::TFontDialog" "ExtCtrls:oi::TSplitter" "Grids:oi::TStringGrid" "Memo:oi::TMemo"
      "Menus:oi::TMainMenu" "StdCtrls:oi::TButton" "TreeView:oi::TTreeView" "ListBox:oi::TListBox,oi::TComboBox")
    string(REPLACE ":" ";" entry "${entry}")
    list(GET entry 0 header)
    list(GET entry 1 classes)
    add_library(old_include_path_${header} OBJECT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/OldIncludePath.cpp)
    target_compile_definitions(old_include_path_${header} PRIVATE
      "OLD_HEADER=\"platform/controls/${header}.h\"" "OLD_CLASSES=${classes}")
    target_link_libraries(old_include_path_${header} PRIVATE ${controls})
  endforeach()
endfunction()
