/*
 * Tests for and removes the two registry keys under HKEY_CURRENT_USER that Qt's dialogs may
 * create.
 */
#include <windows.h>

#include "cles_dialogues.h"

namespace {

constexpr const wchar_t* organisation = L"Software\\QtProject";
constexpr const wchar_t* defauts = L"Software\\QtProject\\OrganizationDefaults";

bool existe(const wchar_t* cle) {
  HKEY ouverte = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, cle, 0, KEY_READ, &ouverte) != ERROR_SUCCESS) return false;
  RegCloseKey(ouverte);
  return true;
}

void retirer(const wchar_t* cle) {
  RegDeleteTreeW(HKEY_CURRENT_USER, cle);
  RegDeleteKeyW(HKEY_CURRENT_USER, cle);
}

}  // namespace

ClesDesDialogues cles_des_dialogues() {
  ClesDesDialogues cles;
  cles.organisation = existe(organisation);
  // The defaults key lies under the organisation key, so it is looked for only when that key
  // exists.
  cles.defauts = cles.organisation && existe(defauts);
  return cles;
}

void retirer_cles_faites(const ClesDesDialogues& avant) {
  // Removing the organisation key takes the defaults key with it, hence the else.
  if (!avant.organisation) {
    retirer(organisation);
  } else if (!avant.defauts) {
    retirer(defauts);
  }
}
