# Compiles the manual project SOURCE into the help book OUTPUT. The project is
# copied to WORK first, so that the build writes nothing into the sources.
# Variables: CLI (quillmate-cli), CHMCMD, SOURCE, WORK, OUTPUT.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SOURCE}/Quillmate.qmp ${SOURCE}/Quillmate.lopt ${SOURCE}/DocFiles DESTINATION ${WORK})

execute_process(COMMAND ${CLI} helpfiles ${WORK}/Quillmate.qmp
                RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "quillmate-cli helpfiles failed:\n${log}")
endif()

# The help project names the index "Index.hhk"; chmcmd looks names up with
# their case on this system, so an index written as "index.hhk" gets a copy.
if(EXISTS ${WORK}/DocFiles/index.hhk AND NOT EXISTS ${WORK}/DocFiles/Index.hhk)
  file(COPY_FILE ${WORK}/DocFiles/index.hhk ${WORK}/DocFiles/Index.hhk)
endif()

execute_process(COMMAND ${CHMCMD} Quillmate.hhp WORKING_DIRECTORY ${WORK}/DocFiles
                RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/DocFiles/Quillmate.chm)
  message(FATAL_ERROR "chmcmd could not compile the manual:\n${log}")
endif()
file(COPY_FILE ${WORK}/DocFiles/Quillmate.chm ${OUTPUT})
