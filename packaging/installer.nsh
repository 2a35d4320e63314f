; Included at the top of the Windows installer's script: the product's name
; and version at the foot of every page, the welcome page's text, and the
; check for the oldest Windows Galaxy runs on, 10 version 1607 (build 14393,
; the first with GetDpiForWindow). On an older Windows the installer says so
; and stops before it installs anything, silent or not.
!include WinVer.nsh
!include LogicLib.nsh

BrandingText "Galaxy ${GALAXY_VERSION}"

!define MUI_WELCOMEPAGE_TEXT "This will install Galaxy ${GALAXY_VERSION}, a procedural spiral galaxy of glowing points, turning in 3D. Galaxy needs 64-bit Windows 10 version 1607 or later. Click Next to continue."

Function CheckWindowsVersion
  ${IfNot} ${AtLeastWin10}
  ${OrIfNot} ${AtLeastBuild} 14393
    MessageBox MB_OK|MB_ICONSTOP "Galaxy needs Windows 10 version 1607 or later." /SD IDOK
    RMDir "$INSTDIR"  ; a silent install has made the folder, empty, before it gets here
    Quit
  ${EndIf}
FunctionEnd
!define MUI_CUSTOMFUNCTION_GUIINIT CheckWindowsVersion

; The screen saver: galaxy.scr goes where Windows looks for screen savers
; (System32; this 64-bit installer sees the real one), and the finish page
; offers to make it the one in use for the user who installs. The
; uninstaller takes it away, and with it the setting if it names it.
!define GALAXY_SAVER "$SYSDIR\galaxy.scr"
!define GALAXY_DESKTOP_KEY "Control Panel\Desktop"
!define MUI_FINISHPAGE_SHOWREADME ""
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_TEXT "&Use Galaxy as the screen saver"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION UseAsScreenSaver

Function InstallScreenSaver
  CopyFiles /SILENT "$INSTDIR\galaxy.scr" "${GALAXY_SAVER}"
FunctionEnd

Function UseAsScreenSaver
  WriteRegStr HKCU "${GALAXY_DESKTOP_KEY}" "SCRNSAVE.EXE" "${GALAXY_SAVER}"
  WriteRegStr HKCU "${GALAXY_DESKTOP_KEY}" "ScreenSaveActive" "1"
FunctionEnd

Function un.RemoveScreenSaver
  Delete "${GALAXY_SAVER}"
  ReadRegStr $0 HKCU "${GALAXY_DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${If} $0 == "${GALAXY_SAVER}"  ; without regard to case, as Windows compares paths
    DeleteRegValue HKCU "${GALAXY_DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${EndIf}
FunctionEnd
