# Writes the desktop entry for the prefix being installed into; run from
# the install script, where CMAKE_INSTALL_PREFIX is the real prefix.
# In: DODUVEZA_DESKTOP_IN, DODUVEZA_DESKTOP_OUT, DODUVEZA_BINDIR,
#     DODUVEZA_DATAROOT (the last two relative to the prefix or absolute).

function(doduveza_full dir out)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# A value of a desktop entry key: backslash is the string escape.
function(doduveza_desktop_string text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

doduveza_full("${DODUVEZA_BINDIR}" bindir)
doduveza_full("${DODUVEZA_DATAROOT}" dataroot)
set(launcher "${bindir}/doduveza")

# Exec: an argument with a space or another reserved character is quoted,
# and inside the quotes " ` $ \ are escaped; a literal % is written %%.
string(REPLACE "%" "%%" exec "${launcher}")
if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
doduveza_desktop_string("${exec}" DESKTOP_EXEC)

if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$")
  set(DESKTOP_ICON doduveza)
else()
  doduveza_desktop_string("${dataroot}/icons/hicolor/256x256/apps/doduveza.png"
                          DESKTOP_ICON)
endif()

configure_file("${DODUVEZA_DESKTOP_IN}" "${DODUVEZA_DESKTOP_OUT}" @ONLY)
