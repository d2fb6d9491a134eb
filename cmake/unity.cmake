# Batched compilation: a target's sources are compiled a few at a time, each batch one
# translation unit that includes them. Most of a file's compile time goes to the headers it shares
# with its neighbours (the JSON library, gtest, the standard library) and to the template code they
# instantiate; a batch pays for them once. CMake's own unity build includes the files by absolute
# path, which makes every clone's batches different to the compiler cache; these include them by
# their path from the project root.
#
# The files of a batch share one scope: two files of a directory cannot both define a helper or a
# constant of the same name in an anonymous namespace (the compiler says so), and a file-local
# function must not overload another's. A file that cannot share sets the source property
# SKIP_UNITY_BUILD_INCLUSION; files with compile definitions or options of their own are compiled
# alone too.
option(TVL_BATCH "Compile each target's sources in batches (faster cold builds)" ON)
set(TVL_BATCH_SIZE 8 CACHE STRING "Sources per batch when TVL_BATCH is on")

# tvl_batch(<target>): batches the target's .cpp sources, directory by directory (adding a file
# re-forms the batches of its own directory only). Runs when the calling directory's list file
# ends, so per-file properties set after the target are seen.
function(tvl_batch target)
  if(TVL_BATCH)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _tvl_batch_now [[${target}]])")
  endif()
endfunction()

function(_tvl_batch_now target)
  get_target_property(sources ${target} SOURCES)
  set(kept "")
  set(dirs "")
  foreach(src ${sources})
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(defs ${src} COMPILE_DEFINITIONS)
    get_source_file_property(opts ${src} COMPILE_OPTIONS)
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE abs)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${abs} in_tree)
    if(NOT src MATCHES "\\.cpp$" OR skip OR defs OR opts OR NOT in_tree)
      list(APPEND kept ${src})
      continue()
    endif()
    cmake_path(RELATIVE_PATH abs BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE rel)
    cmake_path(GET rel PARENT_PATH dir)
    string(MAKE_C_IDENTIFIER "${dir}" key)
    list(APPEND dirs ${key})
    list(APPEND files_${key} ${rel})
    set(dir_${key} ${dir})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(key ${dirs})
    list(SORT files_${key})
    list(LENGTH files_${key} count)
    set(index 0)
    set(batch 0)
    while(index LESS count)
      set(content "")
      set(n 0)
      while(index LESS count AND n LESS TVL_BATCH_SIZE)
        list(GET files_${key} ${index} file)
        string(APPEND content "#include \"${file}\"\n")
        math(EXPR index "${index} + 1")
        math(EXPR n "${n} + 1")
      endwhile()
      if(n EQUAL 1)
        # A batch of one is the file itself (same object name, same cache entry).
        list(APPEND kept ${PROJECT_SOURCE_DIR}/${file})
      else()
        set(out ${CMAKE_CURRENT_BINARY_DIR}/batches/${target}/${key}_${batch}.cpp)
        file(GENERATE OUTPUT ${out} CONTENT "${content}")
        list(APPEND kept ${out})
      endif()
      math(EXPR batch "${batch} + 1")
    endwhile()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept})
endfunction()
