# The model-file schema (oxlib/src/core/model/proto/*.proto) is compiled by protoc at build time
# into a library of its own, for the protocol buffers lite runtime. Nothing generated is
# committed. Code includes the generated headers as "model/proto/<file>.pb.h".
find_program(OX_PROTOC protoc REQUIRED)
set(OX_SCHEMA_ROOT ${CMAKE_CURRENT_SOURCE_DIR}/src/core)
set(OX_SCHEMA_OUT ${CMAKE_CURRENT_BINARY_DIR}/generated)
file(GLOB OX_SCHEMA_FILES CONFIGURE_DEPENDS ${OX_SCHEMA_ROOT}/model/proto/*.proto)

set(OX_SCHEMA_SOURCES)
foreach(proto ${OX_SCHEMA_FILES})
  get_filename_component(stem ${proto} NAME_WE)
  set(out ${OX_SCHEMA_OUT}/model/proto/${stem})
  list(APPEND OX_SCHEMA_SOURCES ${out}.pb.cc)
  add_custom_command(
    OUTPUT ${out}.pb.cc ${out}.pb.h
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OX_SCHEMA_OUT}
    COMMAND ${OX_PROTOC} --proto_path=${OX_SCHEMA_ROOT} --cpp_out=${OX_SCHEMA_OUT} ${proto}
    # A schema file's generated code includes the headers of the files it imports.
    DEPENDS ${OX_SCHEMA_FILES}
    COMMENT "Compiling the model-file schema ${stem}.proto"
    VERBATIM)
endforeach()

# Generated code: no warning flags of our own.
add_library(ox_model_schema STATIC ${OX_SCHEMA_SOURCES})
target_include_directories(ox_model_schema PUBLIC ${OX_SCHEMA_OUT})
target_link_libraries(ox_model_schema PUBLIC PkgConfig::PROTOBUF_LITE)
