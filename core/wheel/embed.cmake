# Writes OUTPUT, a C++ file holding the bytes of INPUT as lorvik::embedded::NAME and its size as
# NAME##Size, so that a text ships inside the library on every target without a resource system.
#   cmake -DINPUT=wheels.txt -DOUTPUT=wheels.cpp -DNAME=kWheelsText -P embed.cmake
file(READ "${INPUT}" hex HEX)
# Sixteen bytes a line; a zero after the last so that an empty file still makes an array.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x..," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
get_filename_component(source "${INPUT}" NAME)
file(WRITE "${OUTPUT}.new"
     "// Made from ${source} by core/wheel/embed.cmake at build time.\n"
     "#include <cstddef>\n\n"
     "namespace lorvik::embedded\n{\n\n"
     "extern const unsigned char ${NAME}[] = {\n${bytes}0};\n"
     "extern const std::size_t ${NAME}Size = sizeof ${NAME} - 1;\n\n"
     "}  // namespace lorvik::embedded\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
