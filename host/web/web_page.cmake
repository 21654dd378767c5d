# The page: the game compiled to wasm with its pictures packed beside it, then the site folder.
set(WENDO_WEB_SITE "${PROJECT_BINARY_DIR}/site" CACHE PATH "Where the browser version is laid out")
set(web_stage "${CMAKE_CURRENT_BINARY_DIR}/stage")
set(make_site "${CMAKE_CURRENT_SOURCE_DIR}/make_site.py")
find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_custom_command(OUTPUT "${web_stage}/sounds.txt"
  COMMAND Python3::Interpreter "${make_site}" stage --assets "${WENDO_ASSET_DIR}" --stage "${web_stage}"
  DEPENDS "${make_site}" "${WENDO_ASSET_DIR}"
  COMMENT "Listing the game's sounds" VERBATIM)
add_custom_target(web_stage DEPENDS "${web_stage}/sounds.txt")

add_executable(wendo_web web_main.cpp)
add_dependencies(wendo_web web_stage)
target_link_libraries(wendo_web PRIVATE host_web_core)
set_target_properties(wendo_web PROPERTIES OUTPUT_NAME wendo SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${WENDO_WEB_SITE}"
  LINK_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/page/pre.js;${web_stage}/sounds.txt")
# Packed again whenever the asset build ran.
if(EXISTS "${WENDO_ASSET_DIR}/.assets-built")
  set_property(TARGET wendo_web APPEND PROPERTY LINK_DEPENDS "${WENDO_ASSET_DIR}/.assets-built")
endif()
target_link_options(wendo_web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=96MB
  -lidbfs.js "--pre-js=${CMAKE_CURRENT_SOURCE_DIR}/page/pre.js"
  "-sEXPORTED_RUNTIME_METHODS=['FS','lengthBytesUTF8','stringToUTF8']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  # The pictures, font and particle files in one package read into memory at start; sounds
  # stay files of their own that the page fetches when first played.
  "--preload-file=${WENDO_ASSET_DIR}@/assets" "--exclude-file=*.mp3" "--exclude-file=*.wav"
  "--exclude-file=.assets-built" "--exclude-file=CMakeFiles" "--exclude-file=*.cmake" "--preload-file=${web_stage}/sounds.txt@/assets/sounds.txt")

file(GLOB web_page_files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/page/*")
add_custom_target(web_site ALL
  COMMAND Python3::Interpreter "${make_site}" site --assets "${WENDO_ASSET_DIR}"
          --page "${CMAKE_CURRENT_SOURCE_DIR}/page" --site "${WENDO_WEB_SITE}"
  DEPENDS wendo_web "${make_site}" ${web_page_files}
  COMMENT "Laying out the browser version in ${WENDO_WEB_SITE}" VERBATIM)
