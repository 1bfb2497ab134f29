# Checks of what ships beside the command-line tool: the message catalog
# covers every text, every example of the manual pages and the README runs
# clean, and an installed tree finds its catalog and holds valid
# manual pages, the completion, the licence and the AppStream file.
file(GLOB quorvane_cli_texts ${PROJECT_SOURCE_DIR}/cli/*.cpp ${PROJECT_SOURCE_DIR}/cli/*.h)
add_test(NAME CliPackaging.CatalogTranslatesEveryText
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cli/catalog-check.sh ${PROJECT_SOURCE_DIR}/po/ja.po ${quorvane_cli_texts})
add_test(NAME CliPackaging.InstalledTreeIsComplete
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cli/packaging-check.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}
                 $<BOOL:${QUORVANE_GUI}>)
set_tests_properties(CliPackaging.InstalledTreeIsComplete PROPERTIES TIMEOUT 300)
add_test(NAME CliPackaging.CompletionsMatchHelp
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cli/completion-check.sh $<TARGET_FILE:quorvane-cli>
                 ${PROJECT_BINARY_DIR}/cli/completion)
set_tests_properties(CliPackaging.CompletionsMatchHelp PROPERTIES TIMEOUT 300)
add_test(NAME CliPackaging.DocumentedExamplesRunClean
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/cli/doc-examples-check.py $<TARGET_FILE:quorvane-cli>
                 ${PROJECT_SOURCE_DIR})
set_tests_properties(CliPackaging.DocumentedExamplesRunClean PROPERTIES TIMEOUT 300)
