# Installing the program as a desktop application (GNUInstallDirs, any prefix): the binary, its
# menu entry, its icon in the hicolor theme (scalable SVG and PNGs from 16 to 256 px), its
# AppStream description, the job file's type (shared-mime-info) and the thumbnailer that shows a
# job's page in file managers (`lokumix --onizleme`). CPack turns the same installation into a Debian package whose runtime
# dependencies dpkg-shlibdeps finds from the binary.
include(GNUInstallDirs)

set(LOKUMIX_KIMLIK tr.com.vemora.lokumix)
set(masaustu ${CMAKE_SOURCE_DIR}/resources/masaustu)

install(TARGETS lokumix-app RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${masaustu}/${LOKUMIX_KIMLIK}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${masaustu}/${LOKUMIX_KIMLIK}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Debian's shared-mime-info rebuilds its database by a dpkg trigger on this folder; the package
# needs no script of its own.
install(FILES ${masaustu}/${LOKUMIX_KIMLIK}-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${LOKUMIX_KIMLIK}.xml)
install(FILES ${masaustu}/${LOKUMIX_KIMLIK}.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(FILES ${masaustu}/${LOKUMIX_KIMLIK}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(boy 16 22 24 32 48 64 128 256)
    install(FILES ${masaustu}/png/${boy}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${boy}x${boy}/apps
            RENAME ${LOKUMIX_KIMLIK}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vemora-lokumix)
set(CPACK_PACKAGE_VENDOR Vemora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vemora <destek@vemora.com.tr>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "edible sugar sheet layout and true-size printing for cake shops")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Lay photos and styled texts on a 196 x 280 mm edible sugar sheet centred on an A4\npage; size, turn, crop and style them; then print the page at its true size or\nsave it as a 300 dpi JPEG. The interface is in Turkish.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.vemora.com.tr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries the binary links come from dpkg-shlibdeps. What it loads at run time without
# linking it is named here: the fonts the window is drawn in and the toolkit's Turkish dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-dejavu-core, qt6-translations-l10n")
include(CPack)
