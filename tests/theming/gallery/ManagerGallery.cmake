# The gallery of every control kind under two theme managers, driven by input
# while subclassed (scripts/screenshot-manager saves its pictures). As a test it
# passes when every input worked; its pictures go beside the program.
add_executable(ManagerGallery WIN32 ${CMAKE_CURRENT_LIST_DIR}/ManagerGallery.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/ThemingTests.rc)
target_link_libraries(ManagerGallery PRIVATE theming testsupport)
add_test(NAME manager_gallery COMMAND ${_theme_run} themed $<TARGET_FILE:ManagerGallery> - themed)
add_test(NAME manager_gallery_classic COMMAND ${_theme_run} classic $<TARGET_FILE:ManagerGallery> - classic)
# Real input goes to whatever window is on top: one program at a time on the desktop.
set_tests_properties(manager_gallery manager_gallery_classic PROPERTIES TIMEOUT 60 RESOURCE_LOCK desktop)
