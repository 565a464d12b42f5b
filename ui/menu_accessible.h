// What a screen reader reads of a menu bar's items that open no menu: Qt's
// own item, named by its words without the blanks that widen it on screen.
#pragma once

// Makes Qt's accessibility give those items the interface above.
void installer_menu_accessible();
