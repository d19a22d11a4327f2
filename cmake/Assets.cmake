# Assembles the resource root of the build (SPRIG_RESOURCES_DIR): the generated art, then the
# repository's Resources/ folder over it, kept in step on every build.

set(SPRIG_RESOURCES_MANIFEST ${CMAKE_BINARY_DIR}/resources-manifest.txt)
add_custom_target(sprig_assets ALL
  COMMAND ${CMAKE_COMMAND}
          -DSOURCE=${CMAKE_SOURCE_DIR}/Resources
          -DDESTINATION=${SPRIG_RESOURCES_DIR}
          -DMANIFEST=${SPRIG_RESOURCES_MANIFEST}
          -DKEEP_MANIFEST=${SPRIG_ART_MANIFEST}
          -P ${CMAKE_SOURCE_DIR}/cmake/SyncResources.cmake
  COMMENT "Syncing Resources/ into ${SPRIG_RESOURCES_DIR}"
  VERBATIM)
add_dependencies(sprig_assets sprig_art)
# The sounds land in the resource root's sounds/ folder, which Resources/ does not hold.
add_dependencies(sprig_assets sprig_sounds)

# Everything that runs the game finds its resources without being told.
add_dependencies(sprig_game sprig_assets)
target_compile_definitions(sprig_game PUBLIC
  SPRIG_DEFAULT_RESOURCES_DIR="${SPRIG_RESOURCES_DIR}")
