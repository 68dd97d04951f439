# Installs the build in BUILD_DIR into a fresh prefix outside any checkout and starts the installed game
# from another working folder, with only its own layout to find the assets by. Run by CTest:
#   cmake -DBUILD_DIR=<build folder> -P InstalledGameStarts.cmake
set(base "$ENV{TMPDIR}")
if(NOT base)
  set(base /tmp)
endif()
string(RANDOM LENGTH 10 suffix)
set(root "${base}/tindra-install-${suffix}")
set(prefix "${root}/prefix")
set(assets "${prefix}/share/tindra/assets")
file(MAKE_DIRECTORY "${root}/work")

function(fail message)
  file(REMOVE_RECURSE "${root}")
  message(FATAL_ERROR "${message}")
endfunction()

# The game as a user starts it: TINDRA_ASSETS (which CTest gives the tests) unset, its own data folder.
function(run_installed_game data)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=TINDRA_ASSETS
            "${prefix}/bin/tindra" --headless --seconds 2 --data-dir "${root}/${data}" ${ARGN}
    WORKING_DIRECTORY "${root}/work"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
  set(status "${status}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  fail("cmake --install failed (${status}):\n${output}")
endif()
foreach(file bin/tindra bin/tindra-server share/tindra/assets/Addressables/catalog.json
             share/tindra/assets/LICENSES.md)
  if(NOT EXISTS "${prefix}/${file}")
    fail("the installed tree has no ${file}")
  endif()
endforeach()

run_installed_game(data)
if(NOT status EQUAL 0)
  fail("the installed game exited with ${status}:\n${output}")
endif()
file(READ "${root}/data/outLog.txt" log)
string(FIND "${log}" "assets ${assets}" at)
if(at EQUAL -1)
  fail("the installed game did not read the installed assets ${assets}; its log:\n${log}")
endif()

# Without its assets the installed game stops at once, naming where it looked.
file(RENAME "${assets}" "${root}/moved-assets")
run_installed_game(data-without-assets)
string(FIND "${output}" "${assets}" named)
if(NOT status EQUAL 1 OR named EQUAL -1)
  fail("without its assets the installed game should exit 1 naming ${assets}; it exited ${status}:\n${output}")
endif()
run_installed_game(data-chosen --assets-dir "${root}/moved-assets")
if(NOT status EQUAL 0)
  fail("the installed game with --assets-dir exited with ${status}:\n${output}")
endif()

file(REMOVE_RECURSE "${root}")
