/*
 * True only when the resource IDI_ICON1 loads as an icon.
 */
#include <windows.h>

#include "icone.h"

bool icone_donnee_par_le_systeme() {
  return LoadImageW(GetModuleHandleW(nullptr), L"IDI_ICON1", IMAGE_ICON, 0, 0,
                    LR_DEFAULTSIZE | LR_SHARED) != nullptr;
}
