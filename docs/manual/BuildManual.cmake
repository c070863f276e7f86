# Compiles the manual project SOURCE into the help book OUTPUT. The project is
# copied to WORK first, so that the build writes nothing into the sources.
# Variables: CLI (quillmate-cli), SOURCE, WORK, OUTPUT; NAME, the
# project's name (Quillmate when not given); IMAGES, a folder of pictures the
# pages share with another edition (optional).
if(NOT NAME)
  set(NAME Quillmate)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SOURCE}/${NAME}.qmp ${SOURCE}/${NAME}.lopt ${SOURCE}/DocFiles DESTINATION ${WORK})
if(IMAGES)
  file(COPY ${IMAGES} DESTINATION ${WORK}/DocFiles)
endif()

execute_process(COMMAND ${CLI} compile ${WORK}/${NAME}.qmp
                RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/DocFiles/${NAME}.chm)
  message(FATAL_ERROR "quillmate-cli could not compile the manual:\n${log}")
endif()
file(COPY_FILE ${WORK}/DocFiles/${NAME}.chm ${OUTPUT})
