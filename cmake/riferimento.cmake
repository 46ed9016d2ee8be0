# The version check's reference list, written at configure time into a source
# file of the core: the program of each edition and every shared library of
# Qt, SQLite, libzip and libpq the programs link, with the version of the
# headers compiled against and the size and date of the library file found
# now. The same text is kept in the program file as one marked block, so a
# copy of the program can be read without running it.

set(_righe "")
function(_lumera_libreria destinazione percorso versione)
  file(REAL_PATH "${percorso}" reale)
  get_filename_component(nome "${reale}" NAME)
  # The name the loader asks for: up to the first number after ".so".
  string(REGEX MATCH "^.*\\.so\\.[0-9]+" soname "${nome}")
  if(NOT soname)
    set(soname "${nome}")
  endif()
  file(SIZE "${reale}" dimensione)
  file(TIMESTAMP "${reale}" data "%d/%m/%Y")
  set(${destinazione} "${${destinazione}}voce=${soname}|${versione}|${data}|${dimensione}|0\\n" PARENT_SCOPE)
endfunction()

get_target_property(_qtcore Qt6::Core LOCATION)
_lumera_libreria(_righe "${_qtcore}" "${Qt6Core_VERSION}")
set(_sqlite "${SQLite3_LIBRARY}")
if(NOT _sqlite)
  list(GET SQLite3_LIBRARIES 0 _sqlite)
endif()
_lumera_libreria(_righe "${_sqlite}" "${SQLite3_VERSION}")
list(GET LIBZIP_LINK_LIBRARIES 0 _zip)
_lumera_libreria(_righe "${_zip}" "${LIBZIP_VERSION}")
list(GET PQ_LINK_LIBRARIES 0 _pq)
_lumera_libreria(_righe "${_pq}" "${PQ_VERSION}")

# The programs' flags: Debug for a debug build, PrivateBuild for a tree with
# uncommitted changes.
set(_attributi 0)
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  math(EXPR _attributi "${_attributi} | 1")
endif()
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} status --porcelain --untracked-files=no
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE _modifiche
                  RESULT_VARIABLE _esito ERROR_QUIET)
  if(_esito EQUAL 0 AND NOT _modifiche STREQUAL "")
    math(EXPR _attributi "${_attributi} | 8")
  endif()
endif()

# The archive format's schema digest: the catalogue and the record types.
file(GLOB _schemi ${PROJECT_SOURCE_DIR}/core/catalogue.cpp ${PROJECT_SOURCE_DIR}/core/records/*.cpp
     ${PROJECT_SOURCE_DIR}/core/records/*.h ${PROJECT_SOURCE_DIR}/core/records.h)
list(SORT _schemi)
set(_tutto "")
foreach(f ${_schemi})
  file(READ ${f} _testo)
  string(APPEND _tutto "${_testo}")
endforeach()
string(SHA1 LUMERA_SCHEMI "${_tutto}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_schemi})
file(STRINGS ${PROJECT_SOURCE_DIR}/core/engine/engine_internal.h _riga REGEX "kFormatVersion = [0-9]+")
string(REGEX MATCH "[0-9]+" LUMERA_FORMATO "${_riga}")

string(TIMESTAMP _oggi "%d/%m/%Y")
set(LUMERA_ELENCO_RIFERIMENTO
    "formato=${LUMERA_FORMATO}\\nschemi=${LUMERA_SCHEMI}\\nprogramma=LumeraEuro|4.00.0021|${_oggi}|0|${_attributi}\\nprogrammalire=LUMERA|4.00.0019|${_oggi}|0|${_attributi}\\n${_righe}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/riferimento.h.in ${CMAKE_BINARY_DIR}/generated/riferimento_versioni.h @ONLY)
