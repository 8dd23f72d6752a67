# The icon's pictures at every size a desktop draws, made by ImageMagick from
# the pixel pictures of this folder without blur: each size is one picture
# scaled by a whole number (each pixel becomes a square of pixels), with a
# transparent margin where no multiple fits. 16, 20 and 24 are drawn by hand.
find_program(PADWRIGHT_CONVERT convert REQUIRED)  # ImageMagick

set(PADWRIGHT_ICON_SOURCE ${CMAKE_CURRENT_LIST_DIR})

# size: picture, factor, margin
set(padwright_icon_sizes
  "16:padwright-16.xpm:1:0"
  "20:padwright-20.xpm:1:0"
  "22:padwright-20.xpm:1:1"
  "24:padwright-24.xpm:1:0"
  "32:padwright.xpm:1:0"
  "40:padwright-20.xpm:2:0"
  "48:padwright-24.xpm:2:0"
  "64:padwright.xpm:2:0"
  "128:padwright.xpm:4:0"
  "256:padwright.xpm:8:0")

# Sets `out` to the PNG of the icon at `size` pixels (32-bit colour) in
# this build folder, and adds the command that makes it.
function(padwright_icon_png size out)
  foreach(row ${padwright_icon_sizes})
    string(REPLACE ":" ";" row ${row})
    list(GET row 0 each)
    if(each EQUAL size)
      list(GET row 1 picture)
      list(GET row 2 factor)
      list(GET row 3 margin)
    endif()
  endforeach()
  if(NOT picture)
    message(FATAL_ERROR "No icon picture for ${size} pixels")
  endif()
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icon-${size}.png)
  math(EXPR percent "${factor} * 100")
  # No dates or other chunks that differ from build to build.
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${PADWRIGHT_CONVERT} ${PADWRIGHT_ICON_SOURCE}/${picture} -scale ${percent}%
            -bordercolor none -border ${margin} -strip
            -define png:exclude-chunks=date,time -define png:color-type=6 ${png}
    DEPENDS ${PADWRIGHT_ICON_SOURCE}/${picture}
    COMMENT "Making the ${size} px icon from ${picture}"
    VERBATIM)
  set(${out} ${png} PARENT_SCOPE)
endfunction()
