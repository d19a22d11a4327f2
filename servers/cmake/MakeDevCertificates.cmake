# cmake -DOPENSSL=EXE -DOUTPUT_DIR=DIR -DCA_BUNDLE=FILE -P MakeDevCertificates.cmake
#
# Makes the development certificate authority and a server certificate for 127.0.0.1 and
# localhost signed by it (OUTPUT_DIR/server.pem, OUTPUT_DIR/server.key), and copies the
# authority's certificate to CA_BUNDLE, the file the game trusts. The authority's private key
# is deleted once it has signed, so nothing else can be issued under it.
cmake_minimum_required(VERSION 3.25)

foreach(var OPENSSL OUTPUT_DIR CA_BUNDLE)
  if(NOT ${var})
    message(FATAL_ERROR "MakeDevCertificates: ${var} is not set")
  endif()
endforeach()

set(work "${OUTPUT_DIR}/work")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

function(run_openssl)
  execute_process(COMMAND "${OPENSSL}" ${ARGN}
    WORKING_DIRECTORY "${work}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    file(REMOVE_RECURSE "${work}")
    message(FATAL_ERROR "openssl ${ARGV0} failed (${result}):\n${output}")
  endif()
endfunction()

file(WRITE "${work}/ca.ext"
  "basicConstraints = critical, CA:TRUE, pathlen:0\n"
  "keyUsage = critical, keyCertSign, cRLSign\n"
  "subjectKeyIdentifier = hash\n")
file(WRITE "${work}/server.ext"
  "basicConstraints = critical, CA:FALSE\n"
  "keyUsage = critical, digitalSignature\n"
  "extendedKeyUsage = serverAuth\n"
  "subjectAltName = IP:127.0.0.1, DNS:localhost\n"
  "subjectKeyIdentifier = hash\n"
  "authorityKeyIdentifier = keyid\n")

# P-256 keys; the authority outlives many rebuilds, the server certificate stays within the
# 825 days that TLS clients accept.
run_openssl(genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out ca.key)
run_openssl(req -new -key ca.key -subj "/O=Sprigloam Development/CN=Sprigloam Development CA"
  -out ca.csr)
run_openssl(x509 -req -in ca.csr -signkey ca.key -days 3650 -sha256
  -extfile ca.ext -out ca.pem)
run_openssl(genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out server.key)
run_openssl(req -new -key server.key -subj "/O=Sprigloam Development/CN=127.0.0.1"
  -out server.csr)
run_openssl(x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -CAserial ca.srl -days 825
  -sha256 -extfile server.ext -out server.pem)
run_openssl(verify -CAfile ca.pem server.pem)

file(REMOVE "${work}/ca.key")
get_filename_component(bundle_dir "${CA_BUNDLE}" DIRECTORY)
file(MAKE_DIRECTORY "${bundle_dir}")
file(COPY_FILE "${work}/ca.pem" "${CA_BUNDLE}")
file(COPY_FILE "${work}/ca.pem" "${OUTPUT_DIR}/ca.pem")
file(COPY_FILE "${work}/server.key" "${OUTPUT_DIR}/server.key")
file(CHMOD "${OUTPUT_DIR}/server.key" PERMISSIONS OWNER_READ OWNER_WRITE)
# Written last: the build takes the certificate as the sign that the set is complete.
file(COPY_FILE "${work}/server.pem" "${OUTPUT_DIR}/server.pem")
file(REMOVE_RECURSE "${work}")
