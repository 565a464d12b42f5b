; The Windows installer of QV routage IP, made by scripts/windows.sh:
;   makensis -DVERSION=x.y.z -DDOSSIER=<portable folder> -DICONE=<.ico>
;            -DSORTIE=<setup.exe> -DLISTES=<folder of the file lists> installateur.nsi
; Installs into Program Files for every user of the PC, with a Start-menu
; shortcut whose working folder is the installed examples folder, a second
; one for the teacher's results window, and an uninstaller listed in the
; system's apps. `/S` installs or uninstalls without a question, for a whole
; computer room. A reinstall first runs the uninstaller of the version in
; place, so that nothing of it stays.
; A 64-bit installer: it runs where the program runs (and on a Wine
; without its 32-bit part).
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"
!include "LogicLib.nsh"

!define NOM "QV routage IP"
!define RESULTATS "QV routage IP — résultats"
!define CLE "Software\Microsoft\Windows\CurrentVersion\Uninstall\QV routage IP"

Name "${NOM} ${VERSION}"
OutFile "${SORTIE}"
InstallDir "$PROGRAMFILES64\${NOM}"
InstallDirRegKey HKLM "${CLE}" "InstallLocation"
RequestExecutionLevel admin
ManifestDPIAware true
BrandingText "${NOM} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "${NOM}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de ${NOM}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "Équipe ${NOM}"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\qv_routage_ip.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Lancer ${NOM}"
!define MUI_FINISHPAGE_RUN_FUNCTION Lancer
; The French titles (« Bienvenue dans le programme d'installation de QV
; routage IP 1.4.0 ») take three lines: room for the third.
!define MUI_WELCOMEPAGE_TITLE_3LINES
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE_3LINES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

; Started from the finish page as the shortcut starts it: in the examples.
Function Lancer
  SetOutPath "$INSTDIR\exemples"
  Exec '"$INSTDIR\qv_routage_ip.exe"'
FunctionEnd

Section "${NOM}"
  ; The version in place goes first, by its own uninstaller (it knows its
  ; files), waited for.
  ReadRegStr $0 HKLM "${CLE}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\desinstaller.exe"
    ExecWait '"$0\desinstaller.exe" /S _?=$0'
    Delete "$0\desinstaller.exe"
    RMDir "$0"
  ${EndIf}

  !include "${LISTES}\installer.nsh"
  WriteUninstaller "$INSTDIR\desinstaller.exe"

  SetOutPath "$INSTDIR\exemples"
  CreateShortCut "$SMPROGRAMS\${NOM}.lnk" "$INSTDIR\qv_routage_ip.exe" "" \
    "$INSTDIR\qv_routage_ip.exe" 0 SW_SHOWNORMAL "" "Exercices de routage IP"
  ; The teacher's view; it asks for the class's results folder.
  CreateShortCut "$SMPROGRAMS\${RESULTATS}.lnk" "$INSTDIR\qv_routage_ip.exe" "--resultats" \
    "$INSTDIR\qv_routage_ip.exe" 0 SW_SHOWNORMAL "" "Résultats de la classe"
  SetOutPath "$INSTDIR"

  WriteRegStr HKLM "${CLE}" "DisplayName" "${NOM}"
  WriteRegStr HKLM "${CLE}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${CLE}" "Publisher" "${NOM}"
  WriteRegStr HKLM "${CLE}" "DisplayIcon" "$INSTDIR\qv_routage_ip.exe,0"
  WriteRegStr HKLM "${CLE}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CLE}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
  WriteRegStr HKLM "${CLE}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
  WriteRegDWORD HKLM "${CLE}" "NoModify" 1
  WriteRegDWORD HKLM "${CLE}" "NoRepair" 1
  WriteRegDWORD HKLM "${CLE}" "EstimatedSize" ${TAILLE_KO}
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${NOM}.lnk"
  Delete "$SMPROGRAMS\${RESULTATS}.lnk"
  !include "${LISTES}\desinstaller.nsh"
  Delete "$INSTDIR\desinstaller.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${CLE}"
SectionEnd
