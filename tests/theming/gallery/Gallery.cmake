# The theming gallery: one program of bands, one source file a band (Gallery.h).
# scripts/screenshot-theming saves its pictures; as a test it passes when every
# band's checks held, and its pictures go beside the program.
file(GLOB _bands CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(ThemingGallery WIN32 ${_bands})
startix_add_manifest(ThemingGallery)
target_link_libraries(ThemingGallery PRIVATE theming testsupport)
add_test(NAME theming_gallery COMMAND ${_theme_run} themed $<TARGET_FILE:ThemingGallery> - themed)
add_test(NAME theming_gallery_classic COMMAND ${_theme_run} classic $<TARGET_FILE:ThemingGallery> - classic)
# Real input goes to whatever window is on top: one program at a time on the desktop.
set_tests_properties(theming_gallery theming_gallery_classic PROPERTIES TIMEOUT 90 RESOURCE_LOCK desktop)
