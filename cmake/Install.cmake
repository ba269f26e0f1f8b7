# What `cmake --install` lays out: the two programs in bin/, the data folder (resources, help pages
# and the two modules) in share/vistamo, where the programs look for it beside their own folder,
# and the files that make the desktop know the application and its project files.
include(GNUInstallDirs)
set(VISTAMO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/vistamo)

install(TARGETS vistamo vistamo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ZenoEncoder xToMp2 LIBRARY DESTINATION ${VISTAMO_INSTALL_DATADIR})

# The resources, named one by one: the build tree's program folder also holds programs (tools
# among them) that have no place in the data folder. The installed-tree test finds a part missed.
set(built_data ${VISTAMO_DATA_BUILD_DIR})
set(data_folders profile menu_pic res EffectCover decorate_pics samples GettingStart)
list(TRANSFORM data_folders PREPEND ${built_data}/)
install(DIRECTORY ${data_folders} DESTINATION ${VISTAMO_INSTALL_DATADIR})
install(FILES ${built_data}/Tips.txt DESTINATION ${VISTAMO_INSTALL_DATADIR})

set(desktop_files ${PROJECT_SOURCE_DIR}/desktop)
install(FILES ${desktop_files}/vistamo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_files}/vistamo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${desktop_files}/org.vistamo.vistamo.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop_files}/vistamo.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME vistamo.xml)
