/*
 * Writes a model file by setting the caller's sections, just as they stand, between an XML
 * declaration and root element.
 */
#include "harness/model_folder.h"

namespace harness {

ModelFolder::ModelFolder(std::string_view sections) {
    PutFile(PathOf(DriverFileId::kPackageCfgxFile),
            R"(<?xml version="1.0" encoding="UTF-8"?>)"
            R"(<c xmlns="http://schemas.kavon.example/vortex/business/v150" z="1" ctmver="1">)" +
                std::string(sections) + "</c>");
}

}  // namespace harness
