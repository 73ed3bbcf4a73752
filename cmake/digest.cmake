# Script: writes OUTPUT, a source file whose function NAME returns one digest of all SOURCES.
foreach(source ${SOURCES})
    file(MD5 ${source} digest)
    string(MD5 all "${all}${digest}")
endforeach()
file(WRITE ${OUTPUT} "namespace tamwick::pack {\nconst char* ${NAME}() { return \"${all}\"; }\n}\n")
