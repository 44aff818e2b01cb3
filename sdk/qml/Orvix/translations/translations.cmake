# The SDK's own translations: the .ts sources beside this file are compiled with lrelease at
# build time into qml/Orvix/translations/ of the resources (bundle resources_orvix_translations).
set(orvix_translations_dir "${CMAKE_CURRENT_BINARY_DIR}/orvix-translations")
set(orvix_translations_qrc "${orvix_translations_dir}/resources_orvix_translations.qrc")
set(orvix_translation_files)
set(orvix_translation_entries)
foreach(language de_DE en_EN)
    set(source "${CMAKE_CURRENT_LIST_DIR}/${language}.ts")
    set(output "${orvix_translations_dir}/translations/${language}.qm")
    zento_compile_translation("${source}" "${output}" "the SDK translation ${language}.qm")
    list(APPEND orvix_translation_files "${output}")
    string(APPEND orvix_translation_entries "        <file>translations/${language}.qm</file>\n")
endforeach()
file(WRITE "${orvix_translations_qrc}.in" "<RCC>
    <qresource prefix=\"/qml/Orvix\">
${orvix_translation_entries}    </qresource>
</RCC>
")
configure_file("${orvix_translations_qrc}.in" "${orvix_translations_qrc}" COPYONLY)
# Compiled with an explicit rcc step that depends on the .qm files, not by AUTORCC, which
# would read the list before the files exist.
qt5_add_resources(orvix_translations_sources "${orvix_translations_qrc}")
set_source_files_properties(${orvix_translations_sources} PROPERTIES SKIP_AUTOMOC ON)
target_sources(ZentoSdk PRIVATE ${orvix_translations_sources})
