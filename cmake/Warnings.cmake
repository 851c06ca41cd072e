# Warnings for our own code; third-party headers are included as SYSTEM.
function(rollhome_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wno-unused-parameter
    -Wno-missing-field-initializers)
endfunction()
