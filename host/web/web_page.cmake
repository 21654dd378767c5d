# The page: the game compiled to wasm with the first scenes' pictures packed beside it, boat
# selection's pictures and then the rest in two packages the page fetches once the game shows,
# then the site.
set(WENDO_WEB_SITE "${PROJECT_BINARY_DIR}/site" CACHE PATH "Where the browser version is laid out")
set(web_stage "${CMAKE_CURRENT_BINARY_DIR}/stage")
set(make_site "${CMAKE_CURRENT_SOURCE_DIR}/make_site.py")
# The pictures the first scenes ask for, one name a line (scripts/build-web.sh finds them).
set(WENDO_WEB_START_FILES "" CACHE FILEPATH "The pictures packed with the game itself")
if(NOT WENDO_WEB_START_FILES)
  message(FATAL_ERROR "WENDO_WEB_START_FILES names no list: build with scripts/build-web.sh")
endif()
set(start_files "${WENDO_WEB_START_FILES}")
# The pictures boat selection asks for beyond those, likewise.
set(WENDO_WEB_PLAY_FILES "" CACHE FILEPATH "The pictures of the package fetched first")
if(NOT WENDO_WEB_PLAY_FILES)
  message(FATAL_ERROR "WENDO_WEB_PLAY_FILES names no list: build with scripts/build-web.sh")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
if(EMSCRIPTEN_ROOT_PATH)
  set(file_packager "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py")
else()
  set(file_packager "/usr/share/emscripten/tools/file_packager.py")
endif()

set(web_stage_deps "${make_site}" "${start_files}" "${WENDO_WEB_PLAY_FILES}" "${WENDO_ASSET_DIR}")
if(EXISTS "${WENDO_ASSET_DIR}/.assets-built")
  list(APPEND web_stage_deps "${WENDO_ASSET_DIR}/.assets-built")
endif()
add_custom_command(OUTPUT "${web_stage}/stamp"
  COMMAND Python3::Interpreter "${make_site}" stage --assets "${WENDO_ASSET_DIR}" --start "${start_files}"
          --play "${WENDO_WEB_PLAY_FILES}" --stage "${web_stage}"
  DEPENDS ${web_stage_deps}
  COMMENT "Sorting the game's files into the three packages" VERBATIM)
add_custom_target(web_stage DEPENDS "${web_stage}/stamp")

add_executable(wendo_web web_main.cpp)
add_dependencies(wendo_web web_stage)
target_link_libraries(wendo_web PRIVATE host_web_core)
set_target_properties(wendo_web PROPERTIES OUTPUT_NAME wendo SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${WENDO_WEB_SITE}"
  LINK_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/page/pre.js;${web_stage}/stamp")
target_link_options(wendo_web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=96MB
  -lidbfs.js "--pre-js=${CMAKE_CURRENT_SOURCE_DIR}/page/pre.js"
  # The later packages' loaders need the file-system calls.
  "-sEXPORTED_RUNTIME_METHODS=['FS','lengthBytesUTF8','stringToUTF8','UTF8ToString','FS_createPath','FS_createDataFile','FS_createPreloadedFile','addRunDependency','removeRunDependency']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "--preload-file=${web_stage}/start@/assets")

# The home-screen icon is the game's icon, drawn by the asset pipeline as for the desktop.
find_program(WENDO_RSVG_CONVERT rsvg-convert REQUIRED)
set(web_icons "${CMAKE_CURRENT_BINARY_DIR}/icons")
file(GLOB web_art_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/art/*.py")
add_custom_command(OUTPUT "${web_icons}/hicolor/scalable/apps/icon.svg"
  COMMAND Python3::Interpreter -B "${PROJECT_SOURCE_DIR}/assets/pipeline/build_assets.py"
          --icons "${web_icons}" --rsvg "${WENDO_RSVG_CONVERT}"
  DEPENDS ${web_art_sources} "${PROJECT_SOURCE_DIR}/assets/pipeline/build_assets.py"
  COMMENT "Drawing the home-screen icon" VERBATIM)
add_custom_target(web_icons DEPENDS "${web_icons}/hicolor/scalable/apps/icon.svg")

# The manifest's screenshots, shot by the native game (scripts/build-web.sh).
set(WENDO_WEB_SCREENSHOTS "" CACHE PATH "The folder of menu.png and trip.png for the manifest")
if(NOT WENDO_WEB_SCREENSHOTS)
  message(FATAL_ERROR "WENDO_WEB_SCREENSHOTS names no folder: build with scripts/build-web.sh")
endif()

file(GLOB web_page_files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/page/*")
add_custom_target(web_site ALL
  COMMAND Python3::Interpreter "${make_site}" site --assets "${WENDO_ASSET_DIR}"
          --page "${CMAKE_CURRENT_SOURCE_DIR}/page" --site "${WENDO_WEB_SITE}" --stage "${web_stage}"
          --packager "${file_packager}" --icons "${web_icons}" --screenshots "${WENDO_WEB_SCREENSHOTS}"
  DEPENDS wendo_web web_icons "${make_site}" ${web_page_files}
  COMMENT "Laying out the browser version in ${WENDO_WEB_SITE}" VERBATIM)
