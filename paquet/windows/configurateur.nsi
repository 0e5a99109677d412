; The Windows installer, in French: configurateur.exe in Program Files, a Start menu entry, an
; uninstaller in the system's list of programs. `/S` installs and uninstalls silently.
; scripts/windows.sh gives VERSION (the project's), SOURCES (the folder of the stripped program, its
; icon and the licence) and SORTIE (the installer's path).
!ifndef VERSION | SOURCES | SORTIE
  !error "makensis -DVERSION=... -DSOURCES=... -DSORTIE=... configurateur.nsi"
!endif

Unicode true
; The default 32-bit stub installs nothing on a 64-bit-only system.
Target amd64-unicode
SetCompressor /SOLID lzma

!define NOM "Configurateur du Brenaval"
!define EDITEUR "Brenaval"
!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\ConfigurateurBrenaval"

Name "${NOM}"
OutFile "${SORTIE}"
InstallDir "$PROGRAMFILES64\${NOM}"
InstallDirRegKey HKLM "${CLE_DESINSTALLATION}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${NOM} ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1036 "ProductName" "${NOM}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation du ${NOM}"
VIAddVersionKey /LANG=1036 "CompanyName" "${EDITEUR}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "GNU GPL version 3"

!include "MUI2.nsh"
!define MUI_ICON "${SOURCES}\configurateur.ico"
!define MUI_UNICON "${SOURCES}\configurateur.ico"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${SOURCES}\licence.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Function .onInit
  ; A 64-bit program: its files and its registry keys in the 64-bit views.
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Configurateur" SectionProgramme
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${SOURCES}\configurateur.exe"
  File "${SOURCES}\licence.txt"
  WriteUninstaller "$INSTDIR\desinstaller.exe"

  ; For every user of the station: the administrator installs it once for the room.
  SetShellVarContext all
  CreateShortCut "$SMPROGRAMS\${NOM}.lnk" "$INSTDIR\configurateur.exe" "" "$INSTDIR\configurateur.exe" 0

  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayName" "${NOM}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "Publisher" "${EDITEUR}"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "DisplayIcon" "$INSTDIR\configurateur.exe,0"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
  WriteRegStr HKLM "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoModify" 1
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "NoRepair" 1
  SectionGetSize ${SectionProgramme} $0
  WriteRegDWORD HKLM "${CLE_DESINSTALLATION}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${NOM}.lnk"
  Delete "$INSTDIR\configurateur.exe"
  Delete "$INSTDIR\licence.txt"
  Delete "$INSTDIR\desinstaller.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${CLE_DESINSTALLATION}"
SectionEnd
